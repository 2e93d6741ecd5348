// The column map against a real embedded database: a plain struct written
// into a row (and into a statement's parameters), stored, read back and
// loaded again, amounts exact to their ten-thousandths and NULLs kept apart
// from zero.

#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/ColumnMap.h"
#include "platform/firebird/Connection.h"
#include "platform/firebird/Error.h"
#include "platform/firebird/Statement.h"
#include "platform/firebird/Transaction.h"
#include "support/TestEnv.h"

#include <QtTest>

#include <optional>

using ds::ClientDataSet;
using qel::Money;

namespace {

// Members stand in the order the test rows fill them by position; members left off the end of an
// initialiser keep the defaults given here.
struct Linha {
    int id = 0;
    QString nome;
    Money valor;                  // DOUBLE PRECISION
    Money preco;                  // NUMERIC(18,4)
    std::optional<Money> desconto; // empty: NULL
    std::optional<int> grupo;
    QDate dia;
    QVariant livre;
    QString rotulo; // written cut to 5 characters
    bool ativo = false; // "S" / "N"
};

// One map serves the three routes tested: a dataset row, a statement's named parameters and a
// result set. The names must therefore match the table's columns and the INSERT's parameters
// alike.
ds::ColumnMap<Linha> mapa()
{
    return ds::ColumnMap<Linha>()
        .column(QStringLiteral("ID"), &Linha::id)
        .column(QStringLiteral("NOME"), &Linha::nome)
        .column(QStringLiteral("VALOR"), &Linha::valor)
        .column(QStringLiteral("PRECO"), &Linha::preco)
        .column(QStringLiteral("DESCONTO"), &Linha::desconto)
        .column(QStringLiteral("GRUPO"), &Linha::grupo)
        .column(QStringLiteral("DIA"), &Linha::dia)
        .column(QStringLiteral("LIVRE"), &Linha::livre)
        .column(QStringLiteral("ROTULO"), &Linha::rotulo, {.width = 5})
        .column(QStringLiteral("ATIVO"), &Linha::ativo, ds::Flag{QStringLiteral("S"), QStringLiteral("N")});
}

// Takes raw ten-thousandths: unidades(12345678) is 1234.5678 and unidades(-1) is -0.0001.
Money unidades(qint64 u)
{
    return Money::fromUnits(u);
}

} // namespace

// Lets a whole Linha travel through QVariant as a column of test data. The macro has to stand
// outside any namespace, after the full definition of the type.
Q_DECLARE_METATYPE(Linha)

class TestColumnMap : public QObject {
    Q_OBJECT

    fb::ConnectionParams m_params;
    // Shared by all the tests; cleanup() empties the table between them, so the same ids can be
    // used again.
    fb::Connection m_db;

    // Reads the stored row without the map or a dataset, so that a mistake made alike in writing
    // and in loading cannot hide itself. It sees committed rows, and gives an empty list when the
    // id is not there.
    QVariantList linhaGravada(int id)
    {
        fb::Transaction tx(m_db);
        // Positions in the result: 0 VALOR, 1 PRECO, 2 to 5 whether DESCONTO, GRUPO, DIA and NOME
        // are NULL, 6 ROTULO, 7 whether LIVRE is NULL, 8 ATIVO. The server turns PRECO into text,
        // so its four decimals are compared digit by digit and not through a double.
        fb::Statement st(tx, QStringLiteral("SELECT VALOR, CAST(PRECO AS VARCHAR(40)), "
                                            "DESCONTO IS NULL, GRUPO IS NULL, DIA IS NULL, NOME IS NULL, "
                                            "ROTULO, LIVRE IS NULL, ATIVO FROM LINHA WHERE ID = ?"));
        st.setParam(0, id);
        fb::ResultSet rs = st.open(tx);
        QVariantList out;
        if (rs.next())
            for (int i = 0; i < 9; ++i)
                out << rs.value(i);
        // The cursor lives inside its transaction, so it is closed while that is still open.
        rs.close();
        tx.commit();
        return out;
    }

    // Opens a dataset of its own, so the values come from the database and not from the memory of
    // the dataset that wrote them. A missing row gives a default Linha, whose id 0 fails the first
    // comparison in comparar().
    Linha carregar(int id)
    {
        ClientDataSet data(m_db);
        data.setSql(QStringLiteral("SELECT * FROM LINHA WHERE ID = :ID"));
        data.setParam(QStringLiteral("ID"), id);
        data.open();
        if (data.isEmpty())
            return {};
        return mapa().load(data);
    }

    // QCOMPARE returns from the function it stands in, so a mismatch ends this helper but not its
    // caller; the test is still marked as failed. Amounts are compared by units(), as whole
    // numbers, where no rounding can blur them.
    static void comparar(const Linha &lida, const Linha &esperada)
    {
        QCOMPARE(lida.id, esperada.id);
        QCOMPARE(lida.nome, esperada.nome);
        QCOMPARE(lida.valor.units(), esperada.valor.units());
        QCOMPARE(lida.preco.units(), esperada.preco.units());
        // Presence is compared before the amount: this tells NULL from zero, and it leaves the
        // function before an empty optional could be dereferenced below.
        QCOMPARE(lida.desconto.has_value(), esperada.desconto.has_value());
        if (esperada.desconto)
            QCOMPARE(lida.desconto->units(), esperada.desconto->units());
        QCOMPARE(lida.grupo, esperada.grupo);
        QCOMPARE(lida.dia, esperada.dia);
        // The variant's text is compared when a value is expected, since what the database gives
        // back need not be the same variant type as what was written.
        QCOMPARE(lida.livre.isNull(), esperada.livre.isNull());
        if (!esperada.livre.isNull())
            QCOMPARE(lida.livre.toString(), esperada.livre.toString());
        QCOMPARE(lida.rotulo, esperada.rotulo);
        QCOMPARE(lida.ativo, esperada.ativo);
    }

private slots:
    // Runs once, before the first test. VALOR and PRECO differ in type so that amounts go through
    // both a binary double and an exact NUMERIC.
    void initTestCase()
    {
        m_params.database = testenv::processTempDir() + QStringLiteral("/columnmap.fdb");
        m_db.create(m_params);
        m_db.executeImmediate(QStringLiteral(
            "CREATE TABLE LINHA (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(30), VALOR DOUBLE PRECISION, "
            "PRECO NUMERIC(18,4), DESCONTO DOUBLE PRECISION, GRUPO INTEGER, DIA DATE, LIVRE VARCHAR(10), "
            "ROTULO VARCHAR(5), ATIVO CHAR(1))"));
    }

    // Qt Test calls this after each data row too. Without it the next test to insert ID 1 would
    // break the primary key.
    void cleanup() { m_db.executeImmediate(QStringLiteral("DELETE FROM LINHA")); }

    // Each row: the struct written, then what the table holds (the NUMERIC
    // amount as Firebird prints it, which columns are NULL), then the struct
    // loaded back. The DOUBLE PRECISION amount is compared as an amount; a
    // flag is kept as "S" or "N".
    void roundTripThroughARow_data()
    {
        // The values streamed into a row must follow this order and these types. "escrita" and
        // "lida" are separate because a label longer than its width does not come back as it went
        // in.
        QTest::addColumn<Linha>("escrita");
        QTest::addColumn<QString>("precoGravado");
        QTest::addColumn<bool>("descontoNulo");
        QTest::addColumn<bool>("grupoNulo");
        QTest::addColumn<bool>("diaNulo");
        QTest::addColumn<bool>("nomeNulo");
        QTest::addColumn<QString>("rotuloGravado");
        QTest::addColumn<QString>("ativoGravado");
        QTest::addColumn<Linha>("lida");

        // 12345678 units fill all four decimals, so a column or a conversion that kept two would
        // show at once.
        const Linha quatroCasas{1, QStringLiteral("Caixa"), unidades(12345678), unidades(12345678),
                                std::nullopt, 3, QDate(2024, 2, 29), QStringLiteral("x"), QStringLiteral("AB"), true};
        QTest::newRow("an amount of four decimals, a NULL discount")
            << quatroCasas << QStringLiteral("1234.5678") << true << false
            << false << false << QStringLiteral("AB") << QStringLiteral("S") << quatroCasas;

        // Money() inside the optional is a present zero, while std::nullopt in grupo is an absent
        // value; the flags below expect false for the first and true for the second. One unit
        // below zero checks the sign at the smallest step.
        const Linha zeroNaoNulo{2, QStringLiteral("Zero"), Money(), unidades(-1), Money(), std::nullopt, {}, {},
                                QString()};
        QTest::newRow("a zero discount is stored, not NULL; empty text and no date are NULL")
            << zeroNaoNulo << QStringLiteral("-0.0001") << false << true
            << true << false << QString() << QStringLiteral("N") << zeroNaoNulo;

        // The group is 0 and must stay 0, not turn into NULL. The discount of -250000 units is
        // -25, and the label has eight characters for a column of five.
        Linha vazio{3, QString(), unidades(1), unidades(5), unidades(-250000), 0, QDate(2000, 1, 1), {},
                    QStringLiteral("ABCDEFGH")};
        // Expected back is the struct as written, apart from the label: "ABCDEFGH" is stored and
        // loaded as "ABCDE".
        Linha vazioLido = vazio;
        vazioLido.rotulo = QStringLiteral("ABCDE");
        QTest::newRow("empty name is NULL; a text longer than its width is cut when written")
            << vazio << QStringLiteral("0.0005") << false << false
            << false << true << QStringLiteral("ABCDE") << QStringLiteral("N") << vazioLido;

        // The expected text -900719925474.0992 is 9007199254740992 units, or 2 to the power 53,
        // the range in which a double still counts each whole number. VALOR carries the positive
        // bound and PRECO the negative one.
        const Linha maior{4, QStringLiteral("Teto"), Money::max(), unidades(-Money::kMaxUnits), std::nullopt,
                          std::nullopt, {}, {}, {}};
        QTest::newRow("the largest amount the program keeps, exactly")
            << maior << QStringLiteral("-900719925474.0992") << true
            << true << true << false << QString() << QStringLiteral("N") << maior;
    }

    void roundTripThroughARow()
    {
        QFETCH(Linha, escrita);
        QFETCH(QString, precoGravado);
        QFETCH(bool, descontoNulo);
        QFETCH(bool, grupoNulo);
        QFETCH(bool, diaNulo);
        QFETCH(bool, nomeNulo);
        QFETCH(QString, rotuloGravado);
        QFETCH(QString, ativoGravado);
        QFETCH(Linha, lida);

        ClientDataSet data(m_db);
        data.setSql(QStringLiteral("SELECT * FROM LINHA WHERE ID = :ID"));
        // A comparison with NULL matches no row, so the dataset opens empty but with all its
        // fields, ready for append().
        data.setParam(QStringLiteral("ID"), QVariant());
        data.open();
        data.append();
        // The row must already be in insertion, since write() fills the fields of the current row.
        // Up to post() and applyUpdates() nothing has reached the table.
        mapa().write(escrita, data);
        QVERIFY(data.post());
        QCOMPARE(data.applyUpdates(), 0);

        const QVariantList gravada = linhaGravada(escrita.id);
        // The size is checked first because at() must not be called past the end of the list.
        QCOMPARE(gravada.size(), 9);
        // The stored double is turned back into an amount before comparing, as few amounts with
        // decimals have an exact binary form.
        QCOMPARE(ds::moneyOf(gravada.at(0)).units(), escrita.valor.units());
        QCOMPARE(gravada.at(1).toString(), precoGravado);
        QCOMPARE(gravada.at(2).toBool(), descontoNulo);
        QCOMPARE(gravada.at(3).toBool(), grupoNulo);
        QCOMPARE(gravada.at(4).toBool(), diaNulo);
        QCOMPARE(gravada.at(5).toBool(), nomeNulo);
        QCOMPARE(gravada.at(6).toString(), rotuloGravado);
        QCOMPARE(gravada.at(8).toString(), ativoGravado);
        comparar(carregar(escrita.id), lida);
    }

    // The same structs through an INSERT's parameters named as the columns.
    void roundTripThroughParameters_data() { roundTripThroughARow_data(); }
    // Shares the data of the dataset route, so both must store and load alike. QFETCH goes by
    // column name, which allows the other columns to be left unread.
    void roundTripThroughParameters()
    {
        QFETCH(Linha, escrita);
        QFETCH(QString, precoGravado);
        QFETCH(bool, descontoNulo);
        QFETCH(Linha, lida);

        fb::Transaction tx(m_db);
        fb::Statement insert(tx, QStringLiteral(
                                     "INSERT INTO LINHA (ID, NOME, VALOR, PRECO, DESCONTO, GRUPO, DIA, LIVRE, ROTULO, ATIVO) "
                                     "VALUES (:ID, :NOME, :VALOR, :PRECO, :DESCONTO, :GRUPO, :DIA, :LIVRE, :ROTULO, :ATIVO)"));
        // Values are matched to the parameters by name, so the order of the list in the INSERT has
        // no bearing on the result.
        mapa().writeParams(escrita, insert);
        QCOMPARE(insert.execute(tx), 1u);
        // linhaGravada() and carregar() read outside this transaction and would find no row before
        // the commit.
        tx.commit();

        const QVariantList gravada = linhaGravada(escrita.id);
        QCOMPARE(gravada.size(), 9);
        QCOMPARE(ds::moneyOf(gravada.at(0)).units(), escrita.valor.units());
        QCOMPARE(gravada.at(1).toString(), precoGravado);
        QCOMPARE(gravada.at(2).toBool(), descontoNulo);
        comparar(carregar(escrita.id), lida);
    }

    // The same rows read back through a plain statement: loaded as a
    // dataset's fields load them.
    void loadFromAStatement_data() { roundTripThroughARow_data(); }
    // Insert and select share one transaction, which sees its own changes, so nothing has to be
    // committed before the row is read.
    void loadFromAStatement()
    {
        QFETCH(Linha, escrita);
        QFETCH(Linha, lida);

        fb::Transaction tx(m_db);
        fb::Statement insert(tx, QStringLiteral(
                                     "INSERT INTO LINHA (ID, NOME, VALOR, PRECO, DESCONTO, GRUPO, DIA, LIVRE, ROTULO, ATIVO) "
                                     "VALUES (:ID, :NOME, :VALOR, :PRECO, :DESCONTO, :GRUPO, :DIA, :LIVRE, :ROTULO, :ATIVO)"));
        mapa().writeParams(escrita, insert);
        QCOMPARE(insert.execute(tx), 1u);
        fb::Statement select(tx, QStringLiteral("SELECT * FROM LINHA WHERE ID = ?"));
        select.setParam(0, escrita.id);
        fb::ResultSet linha = select.open(tx);
        // The map loads from the row the result set stands on, so next() has to come first.
        QVERIFY(linha.next());
        comparar(mapa().load(linha), lida);
        linha.close();
        tx.commit();
    }

    // A column only loaded is never written (it comes from a join); one only
    // written gives its value; a loaded row changes only the mapped members.
    void directions()
    {
        // The defaults are markers: "intocado" must be replaced by the loaded name, and "mantido"
        // must survive because no column is mapped to that member.
        struct Parcial {
            int id = 0;
            QString nome = QStringLiteral("intocado");
            Money valor;
            QString extra = QStringLiteral("mantido");
        };
        // column() works both ways, loaded() reads and written() computes a value from the struct.
        // The computed price doubles the amount: 1234.5678 becomes 2469.1356.
        const auto parcial = ds::ColumnMap<Parcial>()
                                 .column(QStringLiteral("ID"), &Parcial::id)
                                 .loaded(QStringLiteral("NOME"), &Parcial::nome)
                                 .column(QStringLiteral("VALOR"), &Parcial::valor)
                                 .written(QStringLiteral("ROTULO"), [](const Parcial &) { return QStringLiteral("N"); })
                                 .written(QStringLiteral("PRECO"),
                                          [](const Parcial &p) { return Money::product(p.valor, Money::fromWhole(2)); });

        ClientDataSet data(m_db);
        data.setSql(QStringLiteral("SELECT * FROM LINHA WHERE ID = :ID"));
        data.setParam(QStringLiteral("ID"), QVariant());
        data.open();
        data.append();
        parcial.write(Parcial{7, QStringLiteral("não vai"), unidades(12345678)}, data);
        // Looked at before post(), to show that the map left the field alone, and not that a later
        // step dropped the value.
        QVERIFY(data.fieldByName(QStringLiteral("NOME")).isNull());
        QVERIFY(data.post());
        QCOMPARE(data.applyUpdates(), 0);

        const QVariantList gravada = linhaGravada(7);
        QCOMPARE(gravada.at(1).toString(), QStringLiteral("2469.1356"));
        QVERIFY(gravada.at(5).toBool()); // NOME
        QCOMPARE(gravada.at(6).toString(), QStringLiteral("N"));

        // The name is put in by hand, since the map does not write it and the load below needs
        // something to find.
        m_db.executeImmediate(QStringLiteral("UPDATE LINHA SET NOME = 'Lido' WHERE ID = 7"));
        ClientDataSet again(m_db);
        // ROTULO and PRECO are left out on purpose: columns that are only written are not asked
        // for when loading. A missing column that is loaded would throw.
        again.setSql(QStringLiteral("SELECT ID, NOME, VALOR FROM LINHA WHERE ID = 7"));
        again.open();
        Parcial lida;
        // Loads into an existing struct, which is what lets the unmapped member keep its value.
        parcial.load(again, lida);
        QCOMPARE(lida.id, 7);
        QCOMPARE(lida.nome, QStringLiteral("Lido"));
        QCOMPARE(lida.valor.units(), 12345678);
        QCOMPARE(lida.extra, QStringLiteral("mantido"));
    }

    // A column the dataset or the statement's row does not have is an error,
    // on either way.
    void aMissingColumnIsAnError()
    {
        // The query has two of the ten mapped columns, so both directions meet a column that is
        // not there.
        ClientDataSet data(m_db);
        data.setSql(QStringLiteral("SELECT ID, NOME FROM LINHA WHERE ID = :ID"));
        data.setParam(QStringLiteral("ID"), QVariant());
        data.open();
        data.append();
        QVERIFY_THROWS_EXCEPTION(ds::DataSetError, mapa().write(Linha{}, data));
        QVERIFY_THROWS_EXCEPTION(ds::DataSetError, mapa().load(data));
        // Drops the appended row left over from the refused write.
        data.cancel();

        fb::Transaction tx(m_db);
        // RDB$DATABASE holds exactly one row, which makes it a handy source of constants. Over a
        // result set the error is an fb::Error, not the DataSetError of a dataset.
        fb::Statement select(tx, QStringLiteral("SELECT 1 AS ID, 'x' AS NOME FROM RDB$DATABASE"));
        fb::ResultSet linha = select.open(tx);
        QVERIFY(linha.next());
        QVERIFY_THROWS_EXCEPTION(fb::Error, mapa().load(linha));
        linha.close();
        tx.commit();
    }

    // The amount reader for values outside a field: a statement's column, a
    // parameter.
    void moneyOfAValue_data()
    {
        QTest::addColumn<QVariant>("valor");
        QTest::addColumn<qint64>("unidades");
        QTest::newRow("NULL is zero") << QVariant() << qint64(0);
        QTest::newRow("a double to the nearest ten-thousandth") << QVariant(1234.5678) << qint64(12345678);
        // In binary the sum is 0.30000000000000004; it must round to 3000 units.
        QTest::newRow("a double that is not exact") << QVariant(0.1 + 0.2) << qint64(3000);
        // This number is above 2 to the power 53 and has no exact double, so a detour through
        // floating point would change its last digits.
        QTest::newRow("NUMERIC kept exactly") << QVariant::fromValue(fb::Numeric{123456789012345678, -4})
                                              << qint64(123456789012345678);
        // -150 with scale -2 is -1.50, so the raw number is multiplied by 100 to reach
        // ten-thousandths: -15000.
        QTest::newRow("NUMERIC of two decimals") << QVariant::fromValue(fb::Numeric{-150, -2}) << qint64(-15000);
        QTest::newRow("a whole number") << QVariant(42) << qint64(420000);
        // moneyValue() and moneyOf() must undo each other, sign included.
        QTest::newRow("the value an amount is written as") << ds::moneyValue(unidades(-12345678))
                                                           << qint64(-12345678);
    }

    void moneyOfAValue()
    {
        QFETCH(QVariant, valor);
        // This local variable hides the helper function of the same name for the rest of the test.
        QFETCH(qint64, unidades);
        QCOMPARE(ds::moneyOf(valor).units(), unidades);
    }
};

// Starts a QCoreApplication, so the test needs no display.
QTEST_GUILESS_MAIN(TestColumnMap)
#include "tst_columnmap.moc"
