#include "ui/qt_text.h"

#include "core/codec.h"

namespace zolvar::ui {

// Every 1251 byte is one UTF-16 unit, so the conversion is a single pass each way.
QString ToQt(std::string_view cp1251) {
    QString text(static_cast<qsizetype>(cp1251.size()), Qt::Uninitialized);
    QChar* out = text.data();
    for (std::size_t i = 0; i < cp1251.size(); ++i)
        out[i] = QChar(static_cast<char16_t>(UnicodeOfCp1251(static_cast<unsigned char>(cp1251[i]))));
    return text;
}

std::string FromQt(const QString& text) {
    std::string out;
    out.reserve(static_cast<std::size_t>(text.size()));
    const QChar* p = text.constData();
    const QChar* const end = p + text.size();
    for (; p < end; ++p) {
        char32_t code = p->unicode();
        // A pair of surrogates is one character, which 1251 has no form for.
        if (p->isHighSurrogate() && p + 1 < end && (p + 1)->isLowSurrogate()) ++p, code = 0x10000;
        out += Cp1251OfUnicode(code);
    }
    return out;
}

std::string FromQtText(const QString& text, Losses& lost, bool asItStands) {
    std::string out;
    out.reserve(static_cast<std::size_t>(text.size()));
    std::size_t line = 1;
    const QChar* p = text.constData();
    const QChar* const end = p + text.size();
    for (; p < end; ++p) {
        char32_t code = p->unicode();
        if (p->isHighSurrogate() && p + 1 < end && (p + 1)->isLowSurrogate()) {
            code = QChar::surrogateToUcs4(*p, *(p + 1));
            ++p;
        } else if (p->isSurrogate()) {
            code = Losses::kMalformed;
        }
        if (code == U'\n') ++line;
        const std::optional<char> c = Cp1251OfTextCharacter(code);
        if (!c || (asItStands && TurnsPlain(code))) lost.Add(code, line);
        out += c ? *c : '?';
    }
    return out;
}

bool HoldsInCp1251(const QString& text) {
    // A lone half of a surrogate pair comes out as U+FFFD, which 1251 cannot hold.
    return !FirstWithoutCp1251(text.toStdString());
}

QValidator::State Cp1251Validator::validate(QString& input, int&) const {
    return HoldsInCp1251(input) ? Acceptable : Invalid;
}

}  // namespace zolvar::ui
