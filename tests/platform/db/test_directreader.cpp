// Rows read straight from SQLite must be the rows Qt's driver gives, value by value: the
// layer's forms (dates, flags, amounts) are built on the driver's types.
#include "dbfixture.h"
#include "platform/db/backend.h"
#include "platform/db/directreader.h"
#include "platform/db/statement.h"
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cstring>

namespace rix::db::test
{

namespace
{

// The same type and value; a real compared bit for bit.
::testing::AssertionResult sameValue(const QVariant& qt, const QVariant& direct)
{
    if (qt.metaType() != direct.metaType() || qt.isNull() != direct.isNull() ||
        qt.isValid() != direct.isValid())
        return ::testing::AssertionFailure()
               << "Qt " << qt.metaType().name() << (qt.isNull() ? " null" : "") << " against "
               << direct.metaType().name() << (direct.isNull() ? " null" : "");
    if (qt.typeId() == QMetaType::Double
            ? std::memcmp(qt.constData(), direct.constData(), sizeof(double)) != 0
            : qt != direct)
        return ::testing::AssertionFailure() << "Qt " << qt.toString().toStdString() << " against "
                                             << direct.toString().toStdString();
    return ::testing::AssertionSuccess();
}

} // namespace

class DirectReadTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped())
            return;
        Table t(db.get(), "Debprs");
        t.Open();
        t.Append();
        t.FieldByName("Debiteurnummer")->SetAsInteger(1);
        t.FieldByName("Naam")->SetAsString(QStringLiteral("Café Zoë"));
        t.FieldByName("BTW-kode")->SetAsString("H");
        t.FieldByName("Saldo")->SetAsCurrency(rix::sys::Money::parse(u"-9999999999,9999").value());
        t.FieldByName("Datum")->SetAsDate(QDate(2024, 2, 29));
        t.FieldByName("Betalen")->SetAsBoolean(true);
        t.FieldByName("Bedrag betaling")->SetAsFloat(0.1 + 0.2);
        t.FieldByName("Gewijzigd")->SetAsDateTime(QDateTime(QDate(2024, 12, 31), QTime(23, 59)));
        t.FieldByName("Tijd")->SetAsString("09:30:00");
        t.FieldByName("Memo")->SetAsString(QStringLiteral("regel 1\r\nregel 2 \u20ac"));
        t.FieldByName("Klasse")->SetAsInteger(-3);
        t.Post();
        t.Append(); // every field but the key empty
        t.FieldByName("Debiteurnummer")->SetAsInteger(2);
        t.Post();
    }
};

// Every catalogue field type, empty fields, and the engine's own types (a blob, the largest
// integer, a real, empty text) in a query and in a statement that a table's cursor reads.
TEST_F(DirectReadTest, GivesEveryValueAsQtsDriverGivesIt)
{
    const QString sql = Backend::current().adaptSql(
        "SELECT Debiteurnummer, Naam, \"BTW-kode\", Saldo, Datum, Betalen, \"Bedrag betaling\", "
        "Gewijzigd, Tijd, Memo, Klasse, X'00FF41' AS b, 9223372036854775807 AS groot, "
        "-0.0 AS nul, 1.5e300 AS f, '' AS leeg, NULL AS niets, Saldo * 3 AS drie "
        "FROM Debprs WHERE Debiteurnummer >= ? ORDER BY Debiteurnummer");
    const std::unique_ptr<DirectReader> direct = DirectReader::prepare(*db, sql, "Debprs");
    if (onTestServer()) {
        EXPECT_EQ(direct, nullptr); // the server's rows come through Qt
        return;
    }
    ASSERT_NE(direct, nullptr);
    for (const bool exactNumbers : {false, true}) { // as a cursor and as a sum are read
        SCOPED_TRACE(exactNumbers);
        QSqlQuery qt(db->connection());
        qt.setForwardOnly(true);
        if (exactNumbers)
            qt.setNumericalPrecisionPolicy(QSql::HighPrecision);
        ASSERT_TRUE(qt.prepare(sql));
        qt.addBindValue(qint64(1));
        ASSERT_TRUE(qt.exec()) << qt.lastError().text().toStdString();
        direct->bind(0, qint64(1));
        direct->exec();
        int rows = 0;
        while (qt.next()) {
            ASSERT_TRUE(direct->next());
            ++rows;
            ASSERT_EQ(direct->columnCount(), qt.record().count());
            for (int i = 0; i < qt.record().count(); ++i)
                EXPECT_TRUE(sameValue(qt.value(i), direct->value(i)))
                    << "row " << rows << ", column " << qt.record().fieldName(i).toStdString();
        }
        EXPECT_FALSE(direct->next());
        EXPECT_EQ(rows, 2);
    }
}

// A statement still reading when its database closes reads no more rows and is prepared
// again when it runs after the database opened again; writes count their rows.
TEST_F(DirectReadTest, AStatementOutlivesItsDatabaseClosing)
{
    Statement lees(*db, "SELECT Debiteurnummer FROM Debprs ORDER BY Debiteurnummer", "Debprs");
    ASSERT_TRUE(lees.exec().next());
    db->Close();
    EXPECT_FALSE(lees.next());
    db->Open();
    int rows = 0;
    for (lees.exec(); lees.next();)
        rows += lees.value(0).toInt();
    EXPECT_EQ(rows, 3);

    Statement schrijf(*db, "UPDATE Debprs SET Klasse = ? WHERE Debiteurnummer >= ?", "Debprs");
    EXPECT_EQ(schrijf.exec({7, 1}).numRowsAffected(), 2);
    EXPECT_EQ(schrijf.exec({8, 2}).numRowsAffected(), 1);
    Statement verkeerd(*db, "INSERT INTO Debprs (Debiteurnummer, Naam) VALUES (?, ?)", "Debprs");
    EXPECT_THROW(verkeerd.exec({1}), DatabaseError); // a value short: Qt's driver refuses it
    EXPECT_THROW(verkeerd.exec({1, "x"}), KeyViolationError);
}

// Texts bound are stored as given: plain and accented, empty, a shorter one in the place of a
// longer one, and the same statement taken again by another reader after the first let it go.
TEST_F(DirectReadTest, BoundTextsAreStoredAsGiven)
{
    if (onTestServer())
        GTEST_SKIP() << "the server's statements go through Qt";
    const QString sql =
        QStringLiteral("UPDATE Debprs SET Naam = ?, Memo = ? WHERE Debiteurnummer = ?");
    const QString lang = QStringLiteral("Een naam van meer dan twintig tekens");
    const struct {
        QString naam, memo;
    } gevallen[] = {{lang, QStringLiteral("Café Zoë \u20ac")},
                    {QStringLiteral("Kort"), QStringLiteral("")},
                    {QStringLiteral("Ärger"), lang}};
    for (const auto& g : gevallen) {
        for (qint64 nummer : {1, 2}) {
            // a reader per run: the statement goes back and is taken again
            const std::unique_ptr<DirectReader> w = DirectReader::prepare(*db, sql, "Debprs");
            ASSERT_NE(w, nullptr);
            w->bind(0, g.naam);
            w->bind(1, g.memo);
            w->bind(2, nummer);
            w->exec();
            EXPECT_EQ(w->rowsAffected(), 1);
        }
        QSqlQuery qt(db->connection());
        ASSERT_TRUE(qt.exec("SELECT Naam, Memo FROM Debprs ORDER BY Debiteurnummer"));
        for (int rij = 0; rij < 2; ++rij) {
            ASSERT_TRUE(qt.next());
            EXPECT_EQ(qt.value(0).toString(), g.naam);
            EXPECT_EQ(qt.value(1).toString(), g.memo);
            EXPECT_FALSE(qt.value(1).isNull());
        }
    }
}

// A statement's whole numbers and empty fields read without a variant are what value() gives,
// straight from the engine and from rows read ahead while another statement ran.
TEST_F(DirectReadTest, WholeNumbersAndEmptyFieldsAsValueGivesThem)
{
    // the fields of both rows (the second has only its key) and the engine's own types
    Statement lees(*db,
                   "SELECT Debiteurnummer, Klasse, Naam, Saldo, Betalen, \"Bedrag betaling\", "
                   "9223372036854775807 AS groot, -7 AS min, 2.75 AS reeel, '12' AS tekst, "
                   "'' AS leeg, NULL AS niets FROM Debprs ORDER BY Debiteurnummer",
                   "Debprs");
    for (const bool vooruitGelezen : {false, true}) {
        SCOPED_TRACE(vooruitGelezen);
        lees.exec();
        if (vooruitGelezen)
            lees.readRest(); // as when another statement runs on the connection
        int rijen = 0;
        while (lees.next()) {
            ++rijen;
            for (int i = 0; i < lees.columnCount(); ++i) {
                SCOPED_TRACE(i);
                const QVariant v = lees.value(i);
                EXPECT_EQ(lees.isNull(i), v.isNull());
                EXPECT_EQ(lees.int64(i),
                          v.isNull() ? std::nullopt : std::optional<qint64>(v.toLongLong()));
            }
        }
        EXPECT_EQ(rijen, 2);
    }
}

} // namespace rix::db::test
