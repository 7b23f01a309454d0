/*
 * Tests text decoding and line-end search. readDecodedText, which reads a device from where it
 * stands in pieces of a given size, must give the same text and encoding as decodeText on all the
 * bytes at once, and nothing when a read fails. findLineEnd must return the first '\r' or '\n' of
 * a range, or its end. TrickleDevice stands for devices that hand out less than asked for.
 */
#include "TextEncoding.h"

#include <QBuffer>
#include <QTest>

// A device that hands out at most one byte per read, then fails when failAt is reached.
class TrickleDevice : public QIODevice
{
public:
    // failAt counts the bytes handed out before the failure: "abcdef" with 3 gives a, b and c,
    // then -1; a negative failAt is never reached, so that device only ends.
    TrickleDevice(QByteArray bytes, qsizetype failAt) : m_bytes(std::move(bytes)), m_failAt(failAt)
    {
        open(QIODevice::ReadOnly);
    }
    // Sequential, so a reader cannot seek back and must keep reading until the device ends.
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        if (m_at == m_failAt)
            return -1;
        // 0 marks the end once every byte has been handed out.
        if (m_at == m_bytes.size() || maxSize == 0)
            return 0;
        *data = m_bytes[m_at++];
        return 1;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_bytes;
    qsizetype m_failAt;
    qsizetype m_at = 0;
};

class TestTextEncoding : public QObject
{
    Q_OBJECT

private slots:
    void readingInPiecesDecodesAsTheWhole_data();
    void readingInPiecesDecodesAsTheWhole();
    void readingStartsWhereTheDeviceStands();
    void aFailedReadGivesNothing();
    void lineEndsAreFoundAcrossBlocks();
};

void TestTextEncoding::readingInPiecesDecodesAsTheWhole_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray bom = Utf8Bom.toByteArray();
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("ascii with line ends") << QByteArray("<?php\r\necho 1;\n\rx");
    QTest::newRow("two, three and four bytes") << QByteArray("a\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80 z");
    QTest::newRow("mark at the start is dropped") << bom + "text";
    QTest::newRow("mark alone") << bom;
    QTest::newRow("mark in the middle is text") << "ab" + bom + "cd" + bom;
    QTest::newRow("invalid byte gives Latin-1") << QByteArray("caf\xE9 au lait \xC3\xA9");
    QTest::newRow("invalid after a mark keeps the mark") << bom + "\xC3\xA9t\xE9";
    QTest::newRow("unfinished sequence at the end") << QByteArray("abc\xE2\x82");
    QTest::newRow("lone continuation bytes") << QByteArray("\x80\x80\x80\x80\x80");
    QTest::newRow("overlong") << QByteArray("a\xC0\xAF");
    QTest::newRow("encoded surrogate") << QByteArray("\xED\xA0\x80");
    QTest::newRow("nul bytes") << QByteArray("a\0b", 3);
}

void TestTextEncoding::readingInPiecesDecodesAsTheWhole()
{
    QFETCH(QByteArray, bytes);
    const DecodedText expected = decodeText(bytes);
    // Piece sizes of one to five bytes cut multi-byte sequences and the mark at different places;
    // 64 KiB reads each row in one piece.
    for (const qsizetype pieceBytes : {1, 2, 3, 4, 5, 64 * 1024}) {
        // A fresh buffer for each size, since reading moves the position.
        QBuffer buffer(&bytes);
        QVERIFY(buffer.open(QIODevice::ReadOnly));
        const std::optional<DecodedText> read = readDecodedText(buffer, pieceBytes);
        QVERIFY(read);
        QCOMPARE(read->text, expected.text);
        QCOMPARE(read->encoding, expected.encoding);
    }
    // A device that gives fewer bytes than asked for.
    TrickleDevice trickle(bytes, -1);
    const std::optional<DecodedText> read = readDecodedText(trickle);
    QVERIFY(read);
    QCOMPARE(read->text, expected.text);
    QCOMPARE(read->encoding, expected.encoding);
}

void TestTextEncoding::readingStartsWhereTheDeviceStands()
{
    QByteArray bytes("skip\xC3\xA9t\xC3\xA9");
    QBuffer buffer(&bytes);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    // Past "skip", reading starts at the first é; with pieces of two bytes the bytes C3 A9 74 C3
    // A9 arrive as [C3 A9], [74 C3], [A9], so the second é is split.
    QVERIFY(buffer.seek(4));
    const std::optional<DecodedText> read = readDecodedText(buffer, 2);
    QVERIFY(read);
    QCOMPARE(read->text, QStringLiteral("été"));
}

void TestTextEncoding::aFailedReadGivesNothing()
{
    TrickleDevice failing("abcdef", 3);
    // The three bytes read before the failure are not returned as text.
    QVERIFY(!readDecodedText(failing));
}

void TestTextEncoding::lineEndsAreFoundAcrossBlocks()
{
    // Every place of a line end in and around the eight-character blocks, and none at all.
    for (int length = 0; length <= 20; ++length) {
        const QString plain(length, u'x');
        // With no line end at all, lengths 0 to 20 included, the whole range is passed and its end
        // returned.
        QCOMPARE(findLineEnd(plain.begin(), plain.end()), plain.end());
        for (int at = 0; at < length; ++at) {
            for (const QChar end : {u'\r', u'\n'}) {
                QString text = plain;
                text[at] = end;
                text += u'\n'; // a later one must not be taken first
                QCOMPARE(findLineEnd(text.begin(), text.end()) - text.begin(), at);
            }
        }
    }
    // Characters whose low or high byte is a line end's code are not line ends.
    const QString lookalikes = QStringLiteral("\u0a0d\u0d0a\u010a\u0a00\u0d00abcdefgh");
    QCOMPARE(findLineEnd(lookalikes.begin(), lookalikes.end()), lookalikes.end());
}

QTEST_GUILESS_MAIN(TestTextEncoding)
#include "tst_text_encoding.moc"
