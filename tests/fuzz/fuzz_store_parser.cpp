// Any bytes as a store file: parsing never fails, and what it gives is written back as an export that reads as
// the same document and writes back to the same bytes. The key reader finds each key as the parse has it, and an
// edit of some sections reads as the whole document changed.
#include "platform/RegFile.h"

#include <cstdlib>

namespace {
void check(bool condition) {
    if (!condition)
        std::abort();
}

bool sameSection(const regfile::Section& x, const regfile::Section& y) {
    if (x.path != y.path || x.values.size() != y.values.size())
        return false;
    for (qsizetype j = 0; j < x.values.size(); ++j)
        if (x.values[j].name != y.values[j].name || x.values[j].type != y.values[j].type ||
            x.values[j].data != y.values[j].data)
            return false;
    return true;
}

bool sameDocument(const regfile::Document& a, const regfile::Document& b) {
    if (a.sections.size() != b.sections.size())
        return false;
    for (qsizetype i = 0; i < a.sections.size(); ++i)
        if (!sameSection(a.sections[i], b.sections[i]))
            return false;
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray content(reinterpret_cast<const char*>(data), qsizetype(size));
    // Each way of searching for header lines that a processor may offer.
    regfile::setVectorSearch(regfile::VectorSearch(size % 3));
    const regfile::Document document = regfile::parse(content);
    // Read whole, and in small pieces and parts as a file is read, so that the edges of both fall everywhere.
    const regfile::KeyReader wholeReader(content);
    const regfile::KeyReader pieceReader(content, qsizetype(2 + size % 13), qint64(1 + size % 29));
    // Paths are asked in capitals where the document finds them so (simple case folding does not fold every
    // capital form back: a few letters have none of one character).
    const auto asked = [&document](const regfile::Section& section) {
        const QString upper = section.path.toUpper();
        return document.find(upper) == &section ? upper : section.path;
    };
    for (const regfile::KeyReader* reader : {&wholeReader, &pieceReader}) {
        for (const regfile::Section& section : document.sections) {
            const regfile::Section* read = reader->find(asked(section));
            check(read && sameSection(*read, section));
            const qsizetype parent = section.path.lastIndexOf('\\');
            check(parent < 0 || reader->contains(section.path.left(parent)));
        }
        check(reader->foreign() == regfile::isForeign(content));
        check(!reader->foreign() || document.sections.isEmpty());
    }
    QStringList paths = {QStringLiteral("HKEY_LOCAL_MACHINE\\Fuzz\\New")};
    if (!document.sections.isEmpty())
        paths.prepend(asked(document.sections.front()));
    const auto edit = [&paths](regfile::Document& edited) {
        for (const QString& path : paths)
            edited.section(path).set(
                {QStringLiteral("Fuzz"), regfile::RegSz, edited.encode(QStringLiteral("ф")) + '\0'});
    };
    regfile::Document expected = document;
    edit(expected);
    check(sameDocument(regfile::parse(regfile::editSections(content, paths, edit)), expected));
    const QByteArray written = regfile::format(document);
    const regfile::Document again = regfile::parse(written);
    check(sameDocument(document, again));
    check(regfile::format(again) == written);
    return 0;
}
