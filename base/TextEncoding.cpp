#include "TextEncoding.h"

#include <QIODevice>
#include <QStringDecoder>

#include <cstring>

DecodedText decodeText(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return {text, TextEncoding::Utf8};
    return {QString::fromLatin1(bytes), TextEncoding::Latin1};
}

namespace {

// The length of bytes without an unfinished UTF-8 sequence at its end, which the next piece may
// complete. What is not UTF-8 is left for the decoder to find.
qsizetype withoutUnfinishedSequence(QByteArrayView bytes)
{
    for (qsizetype back = 1; back <= std::min<qsizetype>(4, bytes.size()); ++back) {
        const auto byte = static_cast<unsigned char>(bytes[bytes.size() - back]);
        if ((byte & 0xC0) == 0x80)
            continue; // a continuation byte: its lead is further back
        const qsizetype length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        return length > back ? bytes.size() - back : bytes.size();
    }
    return bytes.size();
}

} // namespace

std::optional<DecodedText> readDecodedText(QIODevice &device, qsizetype pieceBytes)
{
    QString text;
    if (!device.isSequential())
        text.reserve(device.size() - device.pos()); // UTF-8 never takes fewer bytes than UTF-16 units
    qsizetype used = 0;
    // After the first piece a mark at a piece's start is text, as it is in the middle of a file.
    QStringDecoder first(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QStringDecoder later(QStringDecoder::Utf8,
                         QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    bool skippedBom = false;
    bool atStart = true;
    QByteArray piece(pieceBytes + 3, Qt::Uninitialized); // room for an unfinished sequence carried over
    qsizetype carried = 0;
    for (;;) {
        const qint64 got = device.read(piece.data() + carried, pieceBytes);
        if (got < 0)
            return std::nullopt;
        const QByteArrayView have(piece.constData(), carried + got);
        const QByteArrayView whole = have.first(got == 0 ? have.size() : withoutUnfinishedSequence(have));
        QStringDecoder &utf8 = atStart ? first : later;
        if (atStart)
            skippedBom = whole.startsWith(Utf8Bom);
        if (text.size() < used + whole.size())
            text.resize(used + whole.size());
        QChar *end = utf8.appendToBuffer(text.data() + used, whole);
        if (utf8.hasError()) {
            // Latin-1 needs the bytes: what was decoded so far gives them back exactly.
            QByteArray bytes = (skippedBom ? Utf8Bom.toByteArray() : QByteArray())
                + QStringView(text).first(used).toUtf8() + have.toByteArray() + device.readAll();
            return DecodedText{QString::fromLatin1(bytes), TextEncoding::Latin1};
        }
        used = end - text.constData();
        atStart = atStart && whole.isEmpty();
        if (got == 0)
            break;
        carried = have.size() - whole.size();
        std::memmove(piece.data(), piece.constData() + whole.size(), static_cast<size_t>(carried));
    }
    text.resize(used);
    return DecodedText{text, TextEncoding::Utf8};
}

QByteArray encodeText(const QString &text, TextEncoding encoding)
{
    return encoding == TextEncoding::Utf8 ? text.toUtf8() : text.toLatin1();
}

QStringList splitLines(QStringView text)
{
    QStringList lines;
    forEachLine(text, [&lines](QStringView line) { lines.append(line.toString()); });
    return lines;
}
