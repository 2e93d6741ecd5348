// The product file written and read back byte for byte, the connection to
// another shop database through DataExterna.ini, and the file taken into
// PRODUTO in one transaction, over real databases.

#include "data/ConnectionSettings.h"
#include "data/untDados.h"
#include "exchange/ArquivoProduto.h"
#include "exchange/ImportacaoProdutoRules.h"
#include "exchange/untImportacaoProduto.h"
#include "platform/firebird/Connection.h"
#include "platform/widgets/Messages.h"
#include "support/LojaTeste.h"
#include "support/ShopSql.h"
#include "support/TestDatabase.h"
#include "support/TestEnv.h"
#include "util/untBiblioteca.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using qel::Money;
using shopsql::run;
using shopsql::scalar;

namespace {

// Converts plain literals to Money, which counts ten-thousandths: 10.001 becomes 100010 units, so
// the thousandths printed in the file survive the conversion.
Money reais(double v)
{
    return Money::fromDouble(v);
}

// A file that cannot be opened gives the marker text rather than an empty array, so a failed
// comparison tells a missing file from an empty one.
QByteArray lerTudo(const QString &arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(sem arquivo)");
}

// QVERIFY leaves only this helper when it fails: the failure is recorded, but the calling test
// goes on. Truncate drops whatever an earlier step wrote, and the QFile closes on return, so the
// bytes are on disk before the import opens the file.
void gravar(const QString &arquivo, const QByteArray &bytes)
{
    QFile f(arquivo);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// A file line with the given code, unit and prices (other numbers zero).
QByteArray linha(const QString &codigo, const QString &descricao, const QString &unidade, double custo, double venda)
{
    trocadados::LinhaProduto p;
    p.codigo = codigo;
    p.descricao = descricao;
    p.unidade = unidade;
    // The file keeps just the first character of this text, here "0", so an imported registration
    // date cannot come from it.
    p.dataCadastro = QStringLiteral("05/01/2027");
    p.precoCusto = reais(custo);
    p.precoVenda = reais(venda);
    return trocadados::linhaArquivo(p);
}

} // namespace

// Two databases serve the whole run: the shop's, held by m_loja, and a second one that plays the
// other system. Rows and files outlive a test function, so each test that depends on them clears
// or rewrites what it needs first.
class TestImportacaoProduto : public QObject {
    Q_OBJECT

    std::unique_ptr<testkit::LojaTeste> m_loja;
    // Kept after initTestCase so that tests can attach by themselves; its database member is also
    // the path expected in the Database= line of DataExterna.ini.
    fb::ConnectionParams m_externa;

    QString arquivoLoja() const { return m_loja->arquivo(QLatin1String(trocadados::kArquivoProduto)); }

    // Removes the rows and the product file together. The missing-file test relies on the second
    // part, and the form test on both, since its import must then work from the file its own first
    // button wrote.
    void limparProdutos()
    {
        run(m_loja->conexao(), "DELETE FROM PRODUTO");
        QFile::remove(arquivoLoja());
    }

    // The column name is joined into the SQL because an identifier cannot be a bound parameter;
    // callers pass literals. The product code is bound.
    QVariant coluna(const QString &codigo, const QString &nome)
    {
        return scalar(m_loja->conexao(), "SELECT " + nome + " FROM PRODUTO WHERE ID_PRODUTO = ?", {codigo});
    }

    QString dataExterna() const { return m_loja->arquivo(QLatin1String(trocadados::kArquivoDataExterna)); }

private slots:
    void initTestCase()
    {
        m_loja = std::make_unique<testkit::LojaTeste>();
        // The other system's database: its own product table.
        m_externa = testdb::emptyDatabase(QStringLiteral("outro_sistema"));
        fb::Connection outro;
        outro.attach(m_externa);
        // Later tests insert with VALUES and no column list, so this column order is part of their
        // data: id, EAN, description, unit, cost, sale price, margin.
        outro.executeImmediate(QStringLiteral(
            "CREATE TABLE PRODUTO (ID_PRODUTO INTEGER NOT NULL PRIMARY KEY, EAN VARCHAR(30), DESCRICAO VARCHAR(100), "
            "UNIDADE VARCHAR(6), PRECO_CUSTO DOUBLE PRECISION, VALOR_TABELA_1 DOUBLE PRECISION, "
            "MARGEM_1 DOUBLE PRECISION)"));
    }
    void cleanupTestCase() { m_loja.reset(); }

    void numeros_data()
    {
        // The amounts are ten-thousandths: 12345000 units are 1234.5 and print as "00001234,500",
        // eight integer positions, a comma and three decimals.
        QTest::addColumn<qint64>("unidades");
        QTest::addColumn<QString>("texto");
        QTest::newRow("zero") << qint64(0) << "00000000,000";
        QTest::newRow("1234,5") << qint64(12345000) << "00001234,500";
        QTest::newRow("10,001") << qint64(100010) << "00000010,001";
        // 100045 units are 10.0045, exactly halfway between two thousandths; the expected text
        // goes down to 10,004, not up to 10,005.
        QTest::newRow("fourth decimal rounded") << qint64(100045) << "00000010,004";
        // The sign takes one of the eight integer positions, so a negative number is still 12
        // characters long.
        QTest::newRow("negative: sign first") << qint64(-12345000) << "-0001234,500";
        // Twelve is a minimum width: this value needs 16 characters and keeps all its digits, as a
        // cut would change the amount.
        QTest::newRow("longer than 12: not cut") << qint64(1234567890125000) << "123456789012,500";
    }
    void numeros()
    {
        QFETCH(qint64, unidades);
        QFETCH(QString, texto);
        QCOMPARE(trocadados::numeroArquivo(Money::fromUnits(unidades)), texto);
        const auto lido = trocadados::lerNumeroArquivo(texto);
        QVERIFY(lido);
        // The text holds three decimals, so the value read back is compared with the rounded
        // amount: 100045 units return as 100040.
        QCOMPARE(lido->units(), Money::fromUnits(unidades).roundedTo(3).units());
    }

    void leituraDeNumeros_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("converte");
        QTest::addColumn<qint64>("unidades");
        // Zero filling may have been put to the left of the sign; the reader accepts both this
        // form and the one with the sign first, and both give -1234.5.
        QTest::newRow("zeros before the sign") << "0000-1234,500" << true << qint64(-12345000);
        QTest::newRow("sign first") << "-0001234,500" << true << qint64(-12345000);
        QTest::newRow("no decimals") << "000012" << true << qint64(120000);
        QTest::newRow("letters") << "00001A34,500" << false << qint64(0);
        QTest::newRow("empty") << "" << false << qint64(0);
        // Only the comma separates decimals. For the refused rows the 0 in the last column is a
        // filler that is not compared.
        QTest::newRow("decimal point") << "00001234.500" << false << qint64(0);
    }
    void leituraDeNumeros()
    {
        QFETCH(QString, texto);
        QFETCH(bool, converte);
        const auto lido = trocadados::lerNumeroArquivo(texto);
        QCOMPARE(bool(lido), converte);
        // The units are read only when a conversion is expected, since a refused text leaves no
        // value to look at. QTEST takes the expected number straight from the data row.
        if (converte)
            QTEST(lido->units(), "unidades");
    }

    // Exact bytes: Latin-1, the widths, the cuts, CR LF after every line.
    void linhaExata()
    {
        trocadados::LinhaProduto p;
        // A null code must still fill its field, giving 27 spaces before the first separator.
        p.codigo = QString();
        p.descricao = QStringLiteral("AÇÚCAR CRISTAL ") + QString(46, QLatin1Char('X')); // 61 characters
        // The outer spaces go before the width is applied, so all four letters of PCTE fit in the
        // field.
        p.unidade = QStringLiteral(" PCTE ");
        p.dataCadastro = QStringLiteral("05/01/2027");
        p.precoCusto = reais(1234.5);
        p.precoVenda = reais(-2.25);
        p.margemLucro = reais(10.004);
        // The literal is split after \xDA because C and A are hexadecimal digits too: joined, the
        // escape would swallow them. The 15 leading characters plus 45 X make the 60 that remain
        // of the 61, and the lone 0 after the two 1 fields is what is left of the date.
        const QByteArray esperado = QByteArray(27, ' ') + "|" + QByteArray("A\xC7\xDA" "CAR CRISTAL ")
                                    + QByteArray(45, 'X') + "|PCTE|1|1|0|00000000,000|00000000,000|00001234,500|"
                                      "-0000002,250|00000000,000|00000000,000|00000010,004|00000000,000\r\n";
        QCOMPARE(trocadados::linhaArquivo(p), esperado);
    }

    // What the writer puts, the reader gives back.
    void idaEVolta()
    {
        QList<trocadados::LinhaProduto> produtos;
        trocadados::LinhaProduto a;
        a.codigo = QStringLiteral("7891234567895");
        a.descricao = QStringLiteral("MAÇÃ");
        a.unidade = QStringLiteral("KG");
        a.precoVenda = reais(10.001);
        a.precoCusto = reais(-3.5);
        produtos << a;
        // The description and prices stay unset, so a product with hardly any data must also make
        // a line the reader accepts.
        trocadados::LinhaProduto b;
        b.codigo = QStringLiteral("X");
        b.unidade = QStringLiteral("UNID");
        produtos << b;
        const QByteArray bytes = trocadados::conteudoArquivo(produtos);
        QVERIFY(bytes.endsWith("\r\n"));
        // Two products give two line ends: the last line is terminated as well, and no extra blank
        // line follows.
        QCOMPARE(bytes.count("\r\n"), 2);
        const trocadados::LeituraArquivo lido = trocadados::lerArquivo(bytes);
        QVERIFY2(lido.erro.isEmpty(), qPrintable(lido.erro));
        QCOMPARE(lido.produtos.size(), 2);
        QCOMPARE(lido.produtos.at(0).codigo, a.codigo);
        // The raw description keeps its padding to 60 characters, while code and unit come back
        // trimmed. The import's messages show this padded text.
        QCOMPARE(lido.produtos.at(0).descricaoBruta, QStringLiteral("MAÇÃ").leftJustified(60));
        QCOMPARE(lido.produtos.at(0).unidade, QStringLiteral("KG"));
        QCOMPARE(lido.produtos.at(0).precoVenda, reais(10.001));
        QCOMPARE(lido.produtos.at(0).precoCusto, reais(-3.5));
        QCOMPARE(lido.produtos.at(1).unidade, QStringLiteral("UNID"));
        // Line numbers start at 1, as the error messages count them.
        QCOMPARE(lido.produtos.at(1).linha, 2);
    }

    // Garbled lines are refused naming the line; nothing is read from the file.
    void linhasIlegiveis_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("mensagem");
        const QByteArray boa = linha("1", "UM", "UN", 1, 2);
        QTest::newRow("too few fields") << boa + "2|DOIS|UN\r\n"
                                        << "A linha 2 do arquivo PRODUTO.TXT não tem os 14 campos de um produto.";
        QByteArray ruim = linha("3", "TRES", "UN", 1, 2);
        // The text 00000002,000 occurs once in the line, as the sale price. That is field 10:
        // code, description, unit, two fixed fields, the date, two other numbers and the cost come
        // before it.
        ruim.replace("00000002,000", "0000000X,000");
        QTest::newRow("number") << boa + ruim
                                << "Valor inválido \"0000000X,000\" no campo 10 da linha 2 do arquivo PRODUTO.TXT.";
    }
    void linhasIlegiveis()
    {
        QFETCH(QByteArray, bytes);
        const trocadados::LeituraArquivo lido = trocadados::lerArquivo(bytes);
        QTEST(lido.erro, "mensagem");
        QVERIFY(lido.produtos.isEmpty());
    }

    // The reading step over the shop's PRODUTO.
    void atualizarCadastro()
    {
        limparProdutos();
        // The stored 10.001 and the file's 10.004 are both 10.00 at cents, so this row must keep
        // its cost of 5 and its unit although the file brings others.
        run(m_loja->conexao(), "INSERT INTO PRODUTO (ID_PRODUTO, DESCRICAO_PRODUTO, COD_GRUPO, COD_UNIDADE, "
                               "PRECO_VENDA, PRECO_CUSTO, ATIVO) VALUES ('IGUAL', 'IGUAL', 1, 'UN', 10.001, 5, 'S')");
        run(m_loja->conexao(), "INSERT INTO PRODUTO (ID_PRODUTO, DESCRICAO_PRODUTO, COD_GRUPO, COD_UNIDADE, "
                               "PRECO_VENDA, PRECO_CUSTO, ATIVO) VALUES ('MUDA', 'MUDA', 1, 'UN', 3, 1, 'S')");
        // NOVO comes twice: the first line inserts it at 2.75, the second finds that row and
        // alters it to 3. The log therefore has one inclusion and two alterations, and nothing for
        // the line without a code.
        const QByteArray bytes = linha("NOVO", QStringLiteral("MAÇÃ VERDE"), "CAIXA", 1.5, 2.75)
                                 + linha("IGUAL", "IGUAL", "KG", 9, 10.004) // rounds alike: kept, no log
                                 + linha("MUDA", "MUDA", "KG", 2, 4)
                                 + linha("", "SEM CODIGO", "UN", 0, 1)       // skipped
                                 + linha("NOVO", QStringLiteral("MAÇÃ VERDE"), "PC", 1.75, 3); // twice
        gravar(arquivoLoja(), bytes);
        qel::msg::ScriptedAnswers respostas;
        const auto resultado = trocadados::atualizarCadastro(m_loja->dados(), arquivoLoja(), QDate(2027, 1, 5));
        QVERIFY(resultado.gravado);
        // A run that succeeds reports through the memo alone and opens no message box.
        QVERIFY(respostas.shown().isEmpty());
        // The log carries the description as it stands in the file, accents and padding included;
        // the table gets the cleaned text checked further down.
        const QString maca = QStringLiteral("MAÇÃ VERDE").leftJustified(60);
        QCOMPARE(resultado.memo, QStringList({"Incluido o produto -> " + maca,
                                              "Alterado o produto -> " + QStringLiteral("MUDA").leftJustified(60),
                                              "Alterado o produto -> " + maca, "Processo finalizado."}));
        // Two rows existed and one was added; neither the repeated NOVO nor the line without a
        // code makes another.
        QCOMPARE(scalar(m_loja->conexao(), "SELECT COUNT(*) FROM PRODUTO").toInt(), 3);
        // The new product: accents cleared, the unit cut to three, the second line's prices.
        QCOMPARE(coluna("NOVO", "DESCRICAO_PRODUTO").toString(), QStringLiteral("MACA VERDE"));
        QCOMPARE(coluna("NOVO", "COD_UNIDADE").toString(), QStringLiteral("PC"));
        QCOMPARE(coluna("NOVO", "PRECO_VENDA").toDouble(), 3.0);
        QCOMPARE(coluna("NOVO", "PRECO_CUSTO").toDouble(), 1.75);
        QCOMPARE(coluna("NOVO", "ATIVO").toString(), QStringLiteral("S"));
        // This is the date given to the call, since the file's own date field is too short to hold
        // one.
        QCOMPARE(coluna("NOVO", "DATA_CADASTRO").toDate(), QDate(2027, 1, 5));
        QCOMPARE(coluna("NOVO", "COD_GRUPO").toInt(), 1);
        QCOMPARE(coluna("NOVO", "ESTOQUE_MINIMO").toDouble(), 0.0);
        // Equal at cents: cost and unit stay.
        QCOMPARE(coluna("IGUAL", "PRECO_CUSTO").toDouble(), 5.0);
        QCOMPARE(coluna("IGUAL", "COD_UNIDADE").toString(), QStringLiteral("UN"));
        QCOMPARE(coluna("MUDA", "PRECO_VENDA").toDouble(), 4.0);
        QCOMPARE(coluna("MUDA", "PRECO_CUSTO").toDouble(), 2.0);
        QCOMPARE(coluna("MUDA", "COD_UNIDADE").toString(), QStringLiteral("KG"));

        // The first line alone: a four-character unit is cut.
        gravar(arquivoLoja(), linha("UNIDADE4", "X", "CAIXA", 0, 1));
        QVERIFY(trocadados::atualizarCadastro(m_loja->dados(), arquivoLoja(), QDate(2027, 1, 5)).gravado);
        QCOMPARE(coluna("UNIDADE4", "COD_UNIDADE").toString(), QStringLiteral("CAI"));
    }

    // A row the database refuses: nothing of the run is written.
    void linhaRecusadaNaoGravaNada()
    {
        limparProdutos();
        run(m_loja->conexao(), "INSERT INTO PRODUTO (ID_PRODUTO, DESCRICAO_PRODUTO, COD_GRUPO, PRECO_VENDA) "
                               "VALUES ('MUDA', 'MUDA', 1, 3)");
        // A code longer than the key column, written by hand.
        QByteArray longa = linha("X", "LONGO", "UN", 0, 1);
        // Overwriting the 27 bytes of the code field with 30 lengthens the line but leaves its
        // separators, so the reader still finds 14 fields and the refusal comes from the database.
        longa.replace(0, 27, QByteArray(30, 'L'));
        // The refused line goes last: by then BOM has been inserted and MUDA altered to 9, changes
        // that would remain if lines were committed one by one.
        gravar(arquivoLoja(), linha("BOM", "BOM", "UN", 0, 1) + linha("MUDA", "MUDA", "UN", 0, 9) + longa);
        qel::msg::ScriptedAnswers respostas;
        const auto resultado = trocadados::atualizarCadastro(m_loja->dados(), arquivoLoja(), QDate(2027, 1, 5));
        QVERIFY(!resultado.gravado);
        QCOMPARE(resultado.memo.constLast(), QStringLiteral("Erro ao gravar registros"));
        QCOMPARE(respostas.shown().size(), 1);
        // The one row is the MUDA inserted above, still at 3: both the insert of BOM and the new
        // price were undone.
        QCOMPARE(scalar(m_loja->conexao(), "SELECT COUNT(*) FROM PRODUTO").toInt(), 1);
        QCOMPARE(coluna("MUDA", "PRECO_VENDA").toDouble(), 3.0);
    }

    void arquivoAusenteOuIlegivel()
    {
        limparProdutos();
        // limparProdutos has just removed the file, so this call meets a missing one.
        auto resultado = trocadados::atualizarCadastro(m_loja->dados(), arquivoLoja(), QDate(2027, 1, 5));
        QCOMPARE(resultado.memo, QStringList{"Arquivo não encontrado."});
        gravar(arquivoLoja(), linha("A", "A", "UN", 0, 1) + "B|curta\r\n");
        resultado = trocadados::atualizarCadastro(m_loja->dados(), arquivoLoja(), QDate(2027, 1, 5));
        QVERIFY(resultado.erroArquivo.contains("linha 2"));
        QCOMPARE(scalar(m_loja->conexao(), "SELECT COUNT(*) FROM PRODUTO").toInt(), 0);
    }

    // A missing DataExterna.ini gets the 13 lines, owner-only, naming the chosen database.
    void dataExternaAusente()
    {
        QFile::remove(dataExterna());
        fb::Connection externa;
        QStringList memo;
        QVERIFY(trocadados::conectarBancoExterno(externa, m_loja->pasta(), m_externa.database, "senha", &memo));
        QVERIFY(externa.isAttached());
        QVERIFY(memo.isEmpty());
        data::IniLines linhas;
        QVERIFY(data::readDataIni(dataExterna(), &linhas));
        QCOMPARE(linhas.size(), 13);
        QCOMPARE(linhas.at(2), qMakePair(QStringLiteral("Database"), m_externa.database));
        QCOMPARE(linhas.at(6), qMakePair(QStringLiteral("Password"), QStringLiteral("senha")));
        // The new file contains the password, so group and others must have neither read nor write
        // permission on it.
        QCOMPARE(QFile::permissions(dataExterna()) & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup
                                                      | QFile::WriteOther),
                 QFile::Permissions());
        // Attached: a second call does not read the file again.
        QFile::remove(dataExterna());
        // With the file gone and no database chosen this can succeed only because the connection
        // is already open; the file's continued absence shows that the call returned before
        // touching it.
        QVERIFY(trocadados::conectarBancoExterno(externa, m_loja->pasta(), QString(), "senha", &memo));
        QVERIFY(!QFile::exists(dataExterna()));
    }

    // Nothing chosen: three attempts, an empty "Database=" and the message.
    void dataExternaAusenteSemBanco()
    {
        QFile::remove(dataExterna());
        fb::Connection externa;
        QStringList memo;
        QVERIFY(!trocadados::conectarBancoExterno(externa, m_loja->pasta(), QString(), "senha", &memo));
        // However many attempts are made, the memo gets a single message.
        QCOMPARE(memo, QStringList{trocadados::kMsgErroConexaoExterna});
        data::IniLines linhas;
        QVERIFY(data::readDataIni(dataExterna(), &linhas));
        // The file is created even though the connection fails, with the third line left empty for
        // a path to be filled in.
        QCOMPARE(linhas.size(), 13);
        QCOMPARE(linhas.at(2).second, QString());
    }

    // A wrong path in the shop's file: its other lines stay; only Database= changes.
    void dataExternaComCaminhoErrado()
    {
        const QByteArray original = "Database=/nao/existe/OUTRO.FDB\r\nUser_Name=SYSDBA\r\nPassword=outra\r\n"
                                    "LockTimeout=7\r\n";
        gravar(dataExterna(), original);
        {
            fb::Connection externa;
            QStringList memo;
            QVERIFY(!trocadados::conectarBancoExterno(externa, m_loja->pasta(), QString(), "senha", &memo));
            // With nothing chosen there is no path to put in, so the shop's file must stay
            // identical byte for byte.
            QCOMPARE(lerTudo(dataExterna()), original);
        }
        fb::Connection externa;
        QStringList memo;
        QVERIFY(trocadados::conectarBancoExterno(externa, m_loja->pasta(), m_externa.database, "senha", &memo));
        data::IniLines linhas;
        QVERIFY(data::readDataIni(dataExterna(), &linhas));
        // Comparing the whole list also proves the order and that no line was added. Password
        // stays "outra": the password argument does not replace one already in the file.
        QCOMPARE(linhas, data::IniLines({{"Database", m_externa.database},
                                         {"User_Name", "SYSDBA"},
                                         {"Password", "outra"},
                                         {"LockTimeout", "7"}}));
    }

    // Fetching: no product leaves the old file; products give their lines.
    void buscarProdutos()
    {
        fb::Connection externa;
        externa.attach(m_externa);
        run(externa, "DELETE FROM PRODUTO");
        // Recognisable old content, so that a file emptied or rewritten by a fetch without
        // products would show.
        gravar(arquivoLoja(), "antigo\r\n");
        QCOMPARE(trocadados::buscarProdutos(externa, arquivoLoja()).estado, trocadados::ResultadoBusca::SemProdutos);
        QCOMPARE(lerTudo(arquivoLoja()), QByteArray("antigo\r\n"));

        // A null EAN sorts first whichever ID_PRODUTO the order names.
        run(externa, "INSERT INTO PRODUTO VALUES (1, NULL, 'SEM EAN', NULL, NULL, NULL, 30)");
        // The description has 75 characters, so 55 Z remain after "CAFÉ " in the 60 allowed; the
        // null margin must come out as zeros.
        run(externa, "INSERT INTO PRODUTO VALUES (2, '789', ?, 'UN', 1.5, 2.25, NULL)",
            {QStringLiteral("CAFÉ ") + QString(70, QLatin1Char('Z'))});
        const auto busca = trocadados::buscarProdutos(externa, arquivoLoja());
        QCOMPARE(busca.estado, trocadados::ResultadoBusca::Gravado);
        const QByteArray hoje = QDate::currentDate().toString("dd/MM/yyyy").left(1).toLatin1();
        // The code field comes from EAN, not ID_PRODUTO: blank for the null one, 789 for product
        // 2. A null unit gives four spaces, null prices give zeros, and the margin of 30 lands in
        // field 13.
        const QByteArray esperado =
            QByteArray(27, ' ') + "|SEM EAN" + QByteArray(53, ' ') + "|    |1|1|" + hoje
            + "|00000000,000|00000000,000|00000000,000|00000000,000|00000000,000|00000000,000|00000030,000|"
              "00000000,000\r\n"
            + "789" + QByteArray(24, ' ') + "|CAF\xC9 " + QByteArray(55, 'Z') + "|UN  |1|1|" + hoje
            + "|00000000,000|00000000,000|00000001,500|00000002,250|00000000,000|00000000,000|00000000,000|"
              "00000000,000\r\n";
        QCOMPARE(lerTudo(arquivoLoja()), esperado);
    }

    // The form: both steps from its buttons.
    void formulario()
    {
        limparProdutos();
        // Without DataExterna.ini, the path typed into the form has to supply the database.
        QFile::remove(dataExterna());
        fb::Connection externa;
        externa.attach(m_externa);
        run(externa, "DELETE FROM PRODUTO");
        run(externa, "INSERT INTO PRODUTO VALUES (1, '789', 'CAFE', 'UN', 1.5, 2.25, NULL)");
        TfrmImportacaoProduto form;
        QCOMPARE(form.windowTitle(), QStringLiteral("Importação de Produtos"));
        form.FilenameEdit1->setText(m_externa.database);
        // Leftover text that the first button must clear; the second button adds to the memo
        // instead, so "Processo finalizado." appears twice at the end.
        form.Memo1->setPlainText("antes");
        form.btbtnIncluir->click();
        QCOMPARE(form.Memo1->toPlainText(), QStringLiteral("Processo finalizado."));
        form.BitBtn1->click();
        QCOMPARE(form.Memo1->toPlainText(), "Processo finalizado.\nIncluido o produto -> "
                                                + QStringLiteral("CAFE").leftJustified(60) + "\nProcesso finalizado.");
        QCOMPARE(coluna("789", "PRECO_VENDA").toDouble(), 2.25);
    }
};

// Test functions run in the order they are declared. The moc file is included below because a
// class with Q_OBJECT is declared in this .cpp.
QTEST_MAIN(TestImportacaoProduto)
#include "tst_importacao_produto.moc"
