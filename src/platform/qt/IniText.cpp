/*
 * Builds the text of an INI file in memory from sorted maps of sections and keys. IniText() walks
 * them and sends names through AppendName() and values through AppendValue(), which splits lists
 * into items. An item first becomes plain or "@" text in ValueText(), then AppendText() escapes,
 * encodes and quotes it. That order matters: the "@" prefix chosen in the first step decides how
 * the second treats characters above ASCII.
 */
#include "platform/qt/IniText.h"

#include <QDataStream>
#include <QIODevice>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QStringList>

namespace tarvik {

namespace {

// Names use these upper-case digits, while AppendNumericEscape() writes lower-case ones; both
// cases are part of the exact output.
constexpr char kHex[] = "0123456789ABCDEF";
constexpr char kReplacement[] = "\xEF\xBF\xBD";

// Writes a section or key name in ASCII only. For example "a/b c" becomes a\b%20c, U+00E9 becomes
// %E9 and U+20AC becomes %U20AC. A percent sign is not plain and turns into %25, so it cannot be
// mistaken for the start of an escape.
void AppendName(const QString& name, QByteArray& out)
{
    for (const QChar ch : name) {
        const char16_t c = ch.unicode();
        const bool plain = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
                           c == u'_' || c == u'-' || c == u'.';
        if (c == u'/') {
            out += '\\';
        } else if (plain) {
            out += static_cast<char>(c);
        } else if (c <= 0xFF) {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        } else {
            out += "%U";
            for (int shift = 12; shift >= 0; shift -= 4)
                out += kHex[(c >> shift) & 0xF];
        }
    }
}

// A value in text before it is escaped; what is no text gets its "@" form.
QString ValueText(const QVariant& v)
{
    switch (v.typeId()) {
        case QMetaType::UnknownType:
            return QStringLiteral("@Invalid()");
        case QMetaType::QByteArray: {
            const QByteArray bytes = v.toByteArray();
            // Latin-1 maps each byte to the character of the same number, so AppendText() can
            // later write or escape the bytes one by one.
            return QStringLiteral("@ByteArray(") + QString::fromLatin1(bytes.constData(), bytes.size()) +
                   QLatin1Char(')');
        }
        case QMetaType::QString:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Bool:
        case QMetaType::Float:
        case QMetaType::Double:
        case QMetaType::QKeySequence: {
            const QString text = v.toString();
            // A text with a null character is wrapped whole, so its own leading "@" needs no
            // doubling.
            if (text.contains(QChar::Null))
                return QStringLiteral("@String(") + text + QLatin1Char(')');
            // Doubling a leading "@" keeps ordinary text apart from the typed forms: "@Rect(1)" is
            // stored as "@@Rect(1)".
            return text.startsWith(QLatin1Char('@')) ? QLatin1Char('@') + text : text;
        }
        case QMetaType::QRect: {
            const QRect r = v.toRect();
            return QStringLiteral("@Rect(%1 %2 %3 %4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
        }
        case QMetaType::QSize: {
            const QSize s = v.toSize();
            return QStringLiteral("@Size(%1 %2)").arg(s.width()).arg(s.height());
        }
        case QMetaType::QPoint: {
            const QPoint p = v.toPoint();
            return QStringLiteral("@Point(%1 %2)").arg(p.x()).arg(p.y());
        }
        default:
            break;
    }
    const bool dateTime = v.typeId() == QMetaType::QDateTime;
    QByteArray bytes;
    {
        QDataStream stream(&bytes, QIODevice::WriteOnly);
        // The stream version settles the byte layout of the serialized value, so another version
        // here could change the file's contents for the same value.
        stream.setVersion(dateTime ? QDataStream::Qt_5_6 : QDataStream::Qt_4_0);
        stream << v;
    }
    return (dateTime ? QStringLiteral("@DateTime(") : QStringLiteral("@Variant(")) +
           QString::fromLatin1(bytes.constData(), bytes.size()) + QLatin1Char(')');
}

// UTF-8 one code unit at a time, as a stream encoder gives it: any surrogate,
// high or low, waits for the next unit encoded, which completes a pair only
// after a high one; one still waiting at the end is lost.
struct Utf8 {
    char16_t held = 0;

    // Encodes one unit or holds it back. D83D followed by DE00 gives F0 9F 98 80 on the second
    // call. D83D followed by "A" gives the replacement character and then 41, because a failed
    // pair still lets the new unit through the normal path, where it may be held in turn.
    void Append(char16_t c, QByteArray& out)
    {
        if (held) {
            const char16_t first = held;
            held = 0;
            if (QChar::isHighSurrogate(first) && QChar::isLowSurrogate(c)) {
                const char32_t u = QChar::surrogateToUcs4(first, c);
                out += static_cast<char>(0xF0 | (u >> 18));
                out += static_cast<char>(0x80 | ((u >> 12) & 0x3F));
                out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
                out += static_cast<char>(0x80 | (u & 0x3F));
                return;
            }
            out += kReplacement;
        }
        if (QChar::isSurrogate(c)) {
            held = c;
        } else if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
};

bool IsHexDigit(char16_t c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

void AppendNumericEscape(char16_t c, QByteArray& out)
{
    out += "\\x";
    // The number is not padded: 1 gives \x1. A following "b" left as it is would read as \x1b,
    // which is why AppendText() escapes hex digits after it.
    out += QByteArray::number(c, 16);
}

// Control characters escaped, the rest in UTF-8 (in the "@" forms that hold
// bytes, those above ASCII escaped instead); quoted when it holds a separator
// or begins or ends with a blank.
void AppendText(const QString& text, QByteArray& out)
{
    // The buffer already holds earlier output, so the quoting test at the end needs to know where
    // this value begins.
    const qsizetype start = out.size();
    // Ordinary text cannot match these prefixes, since ValueText() has doubled its leading "@".
    const bool bytes = text.startsWith(QLatin1String("@ByteArray(")) ||
                       text.startsWith(QLatin1String("@Variant(")) ||
                       text.startsWith(QLatin1String("@DateTime("));
    bool quote = false;
    // After a numeric escape a hex digit would be read as part of it.
    bool escapeHexDigit = false;
    // One encoder per value, so a surrogate held at the end of one list item cannot join the next
    // item.
    Utf8 utf8;
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        if (c == u';' || c == u',' || c == u'=')
            quote = true;
        if (escapeHexDigit && IsHexDigit(c)) {
            // The flag stays set, so a run of hex digits is escaped to its end: a null followed by
            // "1g" gives \0\x31g.
            AppendNumericEscape(c, out);
            continue;
        }
        escapeHexDigit = false;
        switch (c) {
            case u'\0':
                out += "\\0";
                escapeHexDigit = true;
                break;
            case u'\a':
                out += "\\a";
                break;
            case u'\b':
                out += "\\b";
                break;
            case u'\f':
                out += "\\f";
                break;
            case u'\n':
                out += "\\n";
                break;
            case u'\r':
                out += "\\r";
                break;
            case u'\t':
                out += "\\t";
                break;
            case u'\v':
                out += "\\v";
                break;
            case u'"':
            case u'\\':
                out += '\\';
                out += static_cast<char>(c);
                break;
            default:
                if (c <= 0x1F || (c >= 0x7F && bytes)) {
                    AppendNumericEscape(c, out);
                    escapeHexDigit = true;
                } else if (bytes) {
                    out += static_cast<char>(c);
                } else {
                    // Escaped characters bypass the encoder. A surrogate held before a line feed
                    // therefore comes out after the \n escape, when the next unit is encoded.
                    utf8.Append(c, out);
                }
        }
    }
    // The test looks at the bytes written, so a leading tab, already turned into \t, does not
    // count as a blank. An empty text writes nothing and gets no quotes.
    if (quote || (out.size() > start && (out.at(start) == ' ' || out.back() == ' '))) {
        out.insert(start, '"');
        out += '"';
    }
}

void AppendValue(const QVariant& value, QByteArray& out)
{
    const int type = value.typeId();
    // A variant list of one item is written whole in its "@Variant(" form, since a lone item would
    // read back as a plain value. A string list of one item is still written as just that item.
    if (type != QMetaType::QStringList && (type != QMetaType::QVariantList || value.toList().size() == 1)) {
        AppendText(ValueText(value), out);
        return;
    }
    const QVariantList items = value.toList();
    if (items.isEmpty())
        out += "@Invalid()";
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (i > 0)
            out += ", ";
        // Items are quoted separately, so a comma inside one differs from the joining comma: "a,b"
        // and "c" give "a,b", c with quotes around the first only.
        AppendText(ValueText(items[i]), out);
    }
}

}  // namespace

QByteArray IniText(const IniSections& sections)
{
    QByteArray out;
    for (const auto& [section, keys] : sections) {
        // A section without keys leaves neither a heading nor a blank line.
        if (keys.empty())
            continue;
        QByteArray head;
        AppendName(section, head);
        if (head.isEmpty())
            head = "[General]";
        else if (head.compare("general", Qt::CaseInsensitive) == 0)
            head = "[%General]";
        else
            head = '[' + head + ']';
        // The blank line goes between sections, so the text does not start with one. The nameless
        // section sorts first and so leads the file.
        if (!out.isEmpty())
            out += '\n';
        out += head;
        out += '\n';
        for (const auto& [key, value] : keys) {
            AppendName(key, out);
            out += '=';
            AppendValue(value, out);
            out += '\n';
        }
    }
    return out;
}

}  // namespace tarvik
