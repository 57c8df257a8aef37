#pragma once
// A failure of the names catalogue or the signs viewer that ends the running user action with a message.

#include <QString>
#include <stdexcept>

class ContentError : public std::runtime_error {
public:
    explicit ContentError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};
