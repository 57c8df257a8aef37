// Any bytes as a store file: parsing never fails, and what it gives is written back as an export that reads as
// the same document and writes back to the same bytes.
#include "platform/RegFile.h"

#include <cstdlib>

namespace {
void check(bool condition) {
    if (!condition)
        std::abort();
}

bool sameDocument(const regfile::Document& a, const regfile::Document& b) {
    if (a.sections.size() != b.sections.size())
        return false;
    for (qsizetype i = 0; i < a.sections.size(); ++i) {
        const regfile::Section& x = a.sections[i];
        const regfile::Section& y = b.sections[i];
        if (x.path != y.path || x.values.size() != y.values.size())
            return false;
        for (qsizetype j = 0; j < x.values.size(); ++j)
            if (x.values[j].name != y.values[j].name || x.values[j].type != y.values[j].type ||
                x.values[j].data != y.values[j].data)
                return false;
    }
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const regfile::Document document = regfile::parse(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    const QByteArray written = regfile::format(document);
    const regfile::Document again = regfile::parse(written);
    check(sameDocument(document, again));
    check(regfile::format(again) == written);
    return 0;
}
