// The legacy system's eight dBase tables taken into a fresh shop database:
// the field maps, the routing by TIPO, the item numbers, the generators at
// the highest key, the stock equal to the legacy quantities, a second run
// adding nothing, skipped records counted; and the exchange commands from
// the utilities menu.

#include "app/untPrincipal.h"
#include "data/untDados.h"
#include "exchange/ImportacaoHuvSystemRules.h"
#include "exchange/TrocaDados.h"
#include "exchange/untImportaHuvSystem.h"
#include "kit/acesso/untAcessoSenha.h"
#include "platform/dbase/DbfTable.h"
#include "platform/widgets/Messages.h"
#include "support/FirebirdServer.h"
#include "support/FormDriver.h"
#include "support/JanelaPrincipal.h"
#include "support/LojaTeste.h"
#include "support/ShopSql.h"
#include "support/TestEnv.h"
#include "util/untBiblioteca.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using qel::dbase::DbfWriter;
using qel::dbase::FieldDef;
using shopsql::run;
using shopsql::scalar;

namespace {

using Linhas = QList<QVariantList>;

QList<FieldDef> campos(const QString &definicao)
{
    // "CODIGO I 4, DESCRICAO C 62, P_VENDA N 12 2"
    QList<FieldDef> lista;
    for (const QString &parte : definicao.split(',')) {
        const QStringList p = parte.simplified().split(' ');
        lista.append({p.at(0), p.at(1).at(0).toLatin1(), p.at(2).toInt(), p.size() > 3 ? p.at(3).toInt() : 0});
    }
    return lista;
}

bool tabela(const QString &pasta, const QString &nome, const QString &definicao, const Linhas &linhas)
{
    DbfWriter w;
    if (!w.create(QDir(pasta).filePath(nome), campos(definicao), 0x02))
        return false;
    for (const QVariantList &l : linhas)
        if (!w.append(l))
            return false;
    return w.close();
}

const QString kProdutos = "CODIGO I 4, REFERENCIA C 20, BARRA C 13, DESCRICAO C 62, TIPO C 10, UNIDADE C 9, "
                          "MARCA C 30, P_CUSTO N 12 2, P_VENDA N 12 2, ATACADO N 12 2, QUANTIDADE N 12 3, "
                          "DESCONTO I 4, MENSAGEM C 250, DATA D 8, LOCALIZA C 20";
const QString kClientes = "COD I 4, NOM C 50, EST C 38, TEL1 C 14, RUA C 64, BAI C 24, CID C 24, UF C 2, CPL C 30, "
                          "CEP C 9, FAX C 14, CEL C 14, CTO C 30, EMAIL C 60, CGC C 18, CPF C 14, IE C 15, "
                          "OBS1 C 100, OBS2 C 100, OBS3 C 100, OBS4 C 100, OBS5 C 63, OBS6 C 63, OBS7 C 63, "
                          "DATA D 8, DATANASC D 8";
const QString kPlaca = "REGISTRO I 4, CODCLI I 4, MARCA C 15, MODELO C 30, EQUIPA C 30";
const QString kFornece = "COD I 4, NOM C 50, EST C 38, TEL1 C 14, RUA C 64, BAI C 24, CID C 24, UF C 2, CPL C 30, "
                         "CEP C 9, FAX C 14, CEL C 14, CTO C 30, EMAIL C 60, HOME C 60, CGC C 18, IE C 15, "
                         "OBS1 C 63, OBS2 C 63, OBS3 C 63, OBS4 C 63, OBS5 C 63, OBS6 C 63, DATA D 8";
const QString kOrdem = "NUMERO I 4, DATAENT D 8, HORAENT C 5, DATASAI D 8, CODCLI I 4, CODEQUI I 4, EQUIPA C 30, "
                       "CODMOD I 4, MODELO C 30, MARCA C 30, SERIE C 20, TECNICO C 30, VLRPROD N 12 2, "
                       "VLRSERV N 12 2, TOTAL N 12 2, CONTROLE C 1";
const QString kOrdem2 = "NUMERO I 4, TIPO C 10, CODPRO I 4, DESCRICAO C 50, CUSTO N 12 2, VALOR N 12 2, "
                        "QUANTIA N 12 3, TOTAL N 12 2, CODTEC I 4";
const QString kVenda = "NUMERO I 4, DATA D 8, HORA C 5, CODCLI I 4, TECNICO C 30, DESCONTO N 12 2, TOTAL N 12 2, "
                       "CONTROLE C 1";
const QString kVenda2 = "NUMERO I 4, TIPO C 10, CODPRO I 4, DESCRICAO C 50, VALOR N 12 2, QUANTIA N 12 3, "
                        "DESCONTO N 12 2, TOTAL N 12 2";

QVariantList cliente(int cod, const QString &nome, const QString &cgc, const QString &cpf, const QString &obs1,
                     const QString &obs2, const QVariant &nascimento)
{
    return {cod, nome, "REF " + nome, "3333-4444", "RUA A", "CENTRO", "CIDADE", "SP", "CASA 2", "01000-000", "", "",
            "", "x@y.com", cgc, cpf, "ISENTO", obs1, obs2, "", "", "", "", "", QDate(2019, 2, 3), nascimento};
}

// The legacy folder: defects where `comDefeitos`, none otherwise.
bool legado(const QString &pasta, bool comDefeitos)
{
    Linhas produtos{
        {1, "REF1", "7890000000017", QStringLiteral("ÓLEO MOTOR 5W30"), "PRODUTO", "LITRO", "MARCA X", 10.0, 25.5, 22.0,
         10.0, 5, "MSG", QDate(2020, 3, 4), "PRAT A"},
        {2, "SRV", "", "TROCA DE OLEO", "SERVICO", "", "", 0.0, 30.0, 0.0, 0.0, 0, "", QVariant(), ""},
        {5, "", "", "FILTRO", " PRODUTO", "UN", "", 4.0, 9.9, 0.0, 7.5, 0, "", QVariant(), ""},
    };
    Linhas clientes{cliente(10, QStringLiteral("JOSÉ"), "", "123.456.789-00", "LINHA 1", "LINHA 2", QVariant()),
                    cliente(11, "MARIA", "12.345.678/0001-90", "999", "", "", QDate(1980, 7, 8))};
    Linhas ordens{
        {100, QDate(2021, 5, 6), "08:30", QDate(2021, 5, 7), 10, 20, "CARRO", 7, "GOL", "VW", "S1", "PEDRO", 15.0,
         30.0, 45.0, "F"},
        {101, QDate(2021, 5, 8), "", QVariant(), 11, 0, "", 0, "", "", "", "ANA", 0.0, 10.0, 10.0, "A"},
    };
    Linhas itensOrdem{
        {100, "PRODUTO", 1, "OLEO", 8.0, 12.0, 2.0, 24.0, 3},
        {100, "SERVICO", 2, "TROCA", 0.0, 30.0, 1.0, 30.0, 3},
        {101, "PRODUTO", 5, "FILTRO", 4.0, 9.9, 1.5, 14.85, 4},
        {100, "PRODUTO", 1, "OLEO", 8.0, 12.0, 1.0, 12.0, 3},
    };
    Linhas vendas{{200, QDate(2021, 6, 1), "10:15", 10, "TEC UM", 1.0, 50.0, "F"},
                  {201, QDate(2021, 6, 2), "99:99", 11, "", 0.0, 19.8, "A"}};
    Linhas itensVenda{{200, "PRODUTO", 1, "OLEO", 25.5, 3.0, 0.0, 76.5},
                      {200, "SERVICO", 2, "TROCA", 30.0, 1.0, 0.0, 30.0},
                      {201, "PRODUTO", 5, "FILTRO", 9.9, 2.0, 0.0, 19.8}};
    if (comDefeitos) {
        // Lower case is no type; a duplicated key; an unreadable time and its item.
        produtos.append({3, "", "", "OUTRO", "produto", "UN", "", 0.0, 1.0, 0.0, 1.0, 0, "", QVariant(), ""});
        clientes.append(cliente(11, "REPETIDA", "", "", "", "", QVariant()));
        ordens.append({102, QDate(2021, 5, 9), "25:99", QVariant(), 10, 0, "", 0, "", "", "", "", 0.0, 0.0, 0.0, "A"});
        itensOrdem.append({102, "PRODUTO", 1, "OLEO", 8.0, 12.0, 1.0, 12.0, 3});
    }
    return tabela(pasta, "PRODUTOS.DBF", kProdutos, produtos) && tabela(pasta, "clientes.dbf", kClientes, clientes)
           && tabela(pasta, "PLACA.DBF", kPlaca, {{20, 10, "VW", "GOL 1.0", "CARRO"}})
           && tabela(pasta, "FORNECE.DBF", kFornece,
                     {{30, "FORNECEDOR UM", "FANTASIA UM", "", "RUA B", "", "", "RJ", "", "", "", "", "", "", "",
                       "", "", " OBS A ", "OBS B", "", "", "", "", QDate(2018, 1, 1)}})
           && tabela(pasta, "ORDEM.DBF", kOrdem, ordens) && tabela(pasta, "ORDEM2.DBF", kOrdem2, itensOrdem)
           && tabela(pasta, "VENDA.DBF", kVenda, vendas) && tabela(pasta, "VENDA2.DBF", kVenda2, itensVenda);
}

} // namespace

class TestImportacaoHuvSystem : public QObject {
    Q_OBJECT

    std::unique_ptr<testkit::LojaTeste> m_loja;

    fb::Connection &db() { return m_loja->conexao(); }
    QVariant valor(const QString &sql, const QVariantList &p = {}) { return scalar(db(), sql, p); }

    void limpar()
    {
        for (const char *t : {"ITEM_VENDA", "VENDA", "ITENSERV", "ORDESERV", "FORNECEDOR", "VEICULO", "CLIENTE",
                              "SERVICO", "PRODUTO"})
            run(db(), QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
    }

    int linhas(const char *tabela) { return valor(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabela)).toInt(); }

private slots:
    void initTestCase() { m_loja = std::make_unique<testkit::LojaTeste>(); }
    void cleanupTestCase() { m_loja.reset(); }

    void importacaoCompleta()
    {
        limpar();
        QTemporaryDir pasta;
        QVERIFY(legado(pasta.path(), true));
        QList<int> marcados;
        trocadados::ImportacaoHuvSystem importacao(m_loja->dados(), pasta.path(), QDate(2027, 1, 5));
        const auto r = importacao.executar([&](int item) { marcados << item; });
        QVERIFY2(r.concluida, qPrintable(r.erro));
        QCOMPARE(marcados, QList<int>({0, 1, 2, 3, 4, 5}));
        QVERIFY(m_loja->dados().SemMensagem.isEmpty());
        QVERIFY(!r.erroGravacao); // a duplicate key can be told, the form stays

        // Skipped records, each named with its reason.
        QStringList ignorados;
        for (const auto &i : r.ignorados)
            ignorados << i.arquivo + " " + i.codigo;
        QCOMPARE(ignorados, QStringList({"PRODUTOS.DBF 3", "CLIENTES.DBF 11", "ORDEM.DBF 102", "ORDEM2.DBF 102/1"}));
        QVERIFY(r.ignorados.at(0).motivo.contains("produto"));
        QVERIFY(r.ignorados.at(2).motivo.contains("25:99"));
        const QString final = trocadados::mensagemFinal(r);
        QVERIFY(final.contains("4 registro(s) não importado(s)"));
        QVERIFY(final.contains("CLIENTES.DBF: 1 registro(s)"));
        QCOMPARE(r.importados, QList<int>({3, 2, 1, 1, 2, 4, 2, 2}));

        // Products and services routed by the trimmed TIPO.
        QCOMPARE(linhas("PRODUTO"), 2);
        QCOMPARE(linhas("SERVICO"), 1);
        QCOMPARE(valor("SELECT COD_UNIDADE FROM PRODUTO WHERE ID_PRODUTO = '1'").toString(), QStringLiteral("LIT"));
        QCOMPARE(valor("SELECT DESCRICAO_PRODUTO FROM PRODUTO WHERE ID_PRODUTO = '1'").toString(),
                 QStringLiteral("ÓLEO MOTOR 5W30"));
        QCOMPARE(valor("SELECT DATA_CADASTRO FROM PRODUTO WHERE ID_PRODUTO = '1'").toDate(), QDate(2020, 3, 4));
        QCOMPARE(valor("SELECT DATA_CADASTRO FROM PRODUTO WHERE ID_PRODUTO = '5'").toDate(), QDate(2027, 1, 5));
        QCOMPARE(valor("SELECT LAVAVEL || GERA_COMPROVANTE || ATIVO || COD_GRUPO || CODIGO_FOR FROM PRODUTO "
                       "WHERE ID_PRODUTO = '1'").toString(),
                 QStringLiteral("NAONS11"));
        QCOMPARE(valor("SELECT REF_SERVICO FROM SERVICO WHERE CODIGO = 2").toString(), QStringLiteral("SRV"));
        // Stock: the legacy quantities, although items of sales and orders were imported.
        QCOMPARE(valor("SELECT ESTOQUE_FISICO FROM PRODUTO WHERE ID_PRODUTO = '1'").toDouble(), 10.0);
        QCOMPARE(valor("SELECT ESTOQUE_CONTABIL FROM PRODUTO WHERE ID_PRODUTO = '1'").toDouble(), 10.0);
        QCOMPARE(valor("SELECT ESTOQUE_FISICO FROM PRODUTO WHERE ID_PRODUTO = '5'").toDouble(), 7.5);
        QCOMPARE(valor("SELECT ESTOQUE_CONTABIL FROM PRODUTO WHERE ID_PRODUTO = '5'").toDouble(), 7.5);

        // Customers: CPF when CGC is blank, OBS joined by CR, no birthday when blank.
        QCOMPARE(valor("SELECT CGCCPF_CLI FROM CLIENTE WHERE CODIGO_CLI = 10").toString(),
                 QStringLiteral("123.456.789-00"));
        QCOMPARE(valor("SELECT CGCCPF_CLI FROM CLIENTE WHERE CODIGO_CLI = 11").toString(),
                 QStringLiteral("12.345.678/0001-90"));
        QCOMPARE(valor("SELECT OBS FROM CLIENTE WHERE CODIGO_CLI = 10").toString(),
                 QStringLiteral("LINHA 1\rLINHA 2\r\r\r\r\r"));
        QVERIFY(valor("SELECT DATA_ANIV FROM CLIENTE WHERE CODIGO_CLI = 10").isNull());
        QCOMPARE(valor("SELECT DATA_ANIV FROM CLIENTE WHERE CODIGO_CLI = 11").toDate(), QDate(1980, 7, 8));
        QCOMPARE(valor("SELECT NOME_CLI FROM CLIENTE WHERE CODIGO_CLI = 10").toString(), QStringLiteral("JOSÉ"));
        QCOMPARE(valor("SELECT ENDERE_CLI || '|' || REF_PES_CLI || '|' || ESTADO_CLI FROM CLIENTE "
                       "WHERE CODIGO_CLI = 11").toString(),
                 QStringLiteral("RUA A CASA 2|REF MARIA|SP"));
        // Supplier: EST as trade name, no CPF fall-back, OBS trimmed and joined by blanks.
        QCOMPARE(valor("SELECT FANTASIA_FOR FROM FORNECEDOR WHERE CODIGO_FOR = 30").toString(),
                 QStringLiteral("FANTASIA UM"));
        QCOMPARE(valor("SELECT CGC_FOR FROM FORNECEDOR WHERE CODIGO_FOR = 30").toString(), QString());
        QCOMPARE(valor("SELECT OBSERVACAO FROM FORNECEDOR WHERE CODIGO_FOR = 30").toString(),
                 QStringLiteral("OBS A OBS B    "));
        QCOMPARE(valor("SELECT DESCRICAO FROM VEICULO WHERE CHAVE = 20").toString(), QStringLiteral("CARRO"));

        // Orders: the time read with the date; a blank time is midnight.
        QCOMPARE(valor("SELECT DATAEMISSAO FROM ORDESERV WHERE NUMOS = 100").toDateTime(),
                 QDateTime(QDate(2021, 5, 6), QTime(8, 30)));
        QCOMPARE(valor("SELECT DATAEMISSAO FROM ORDESERV WHERE NUMOS = 101").toDateTime(),
                 QDateTime(QDate(2021, 5, 8), QTime(0, 0)));
        QCOMPARE(valor("SELECT FECHADO || FINALIZADO || PAGAMENTO FROM ORDESERV WHERE NUMOS = 100").toString(),
                 QStringLiteral("SS2"));
        QCOMPARE(valor("SELECT FECHADO FROM ORDESERV WHERE NUMOS = 101").toString(), QStringLiteral("N"));
        QCOMPARE(valor("SELECT SERVICO FROM ORDESERV WHERE NUMOS = 100").toDouble(), 45.0);
        QCOMPARE(valor("SELECT ID_VEICULO FROM ORDESERV WHERE NUMOS = 100").toInt(), 20);
        QCOMPARE(valor("SELECT OBSERVACAO FROM ORDESERV WHERE NUMOS = 100").toByteArray(),
                 QByteArray("CARRO 7 GOL VW S1"));
        // Item numbers restart at each change of order.
        QCOMPARE(valor("SELECT LIST(NUMOS || ':' || ORDEM || TIPO || SERVICO, ',') FROM "
                       "(SELECT NUMOS, ORDEM, TIPO, SERVICO FROM ITENSERV ORDER BY CHAVE)").toString(),
                 QStringLiteral("100:1PN,100:2SS,101:1PN,100:1PN"));
        // Sales: HORA only when valid; items of type PRODUTO only.
        QCOMPARE(valor("SELECT HORA FROM VENDA WHERE ID_CONTROLE = 200").toTime(), QTime(10, 15));
        QVERIFY(valor("SELECT HORA FROM VENDA WHERE ID_CONTROLE = 201").isNull());
        QCOMPARE(valor("SELECT STATUS || '|' || NOTA_FISCAL FROM VENDA WHERE ID_CONTROLE = 200").toString(),
                 QStringLiteral("FINALIZADO|TEC UM"));
        QCOMPARE(valor("SELECT STATUS FROM VENDA WHERE ID_CONTROLE = 201").toString(), QStringLiteral("ABERTO"));
        QCOMPARE(linhas("ITEM_VENDA"), 2);

        // Generators at the highest key each table holds: a record made by hand gets the next.
        const struct {
            const char *gerador, *tabela, *chave;
        } geradores[] = {{"GEN_SERVICO_ID", "SERVICO", "CODIGO"},    {"GEN_CLIENTE_ID", "CLIENTE", "CODIGO_CLI"},
                         {"GEN_VEICULO_ID", "VEICULO", "CHAVE"},     {"GEN_FORNECEDOR_ID", "FORNECEDOR", "CODIGO_FOR"},
                         {"GEN_ORDESERV_ID", "ORDESERV", "NUMOS"},   {"GEN_VENDA_ID", "VENDA", "ID_CONTROLE"}};
        for (const auto &g : geradores)
            QCOMPARE(QString(g.gerador) + " "
                         + valor(QStringLiteral("SELECT GEN_ID(%1, 0) FROM RDB$DATABASE").arg(g.gerador)).toString(),
                     QString(g.gerador) + " "
                         + valor(QStringLiteral("SELECT MAX(%1) FROM %2").arg(g.chave, g.tabela)).toString());
        QCOMPARE(shopsql::insertReturning(db(), "INSERT INTO CLIENTE (NOME_CLI) VALUES ('NOVO') RETURNING CODIGO_CLI")
                     .toInt(),
                 12);
        run(db(), "DELETE FROM CLIENTE WHERE CODIGO_CLI = 12");

        // A second run adds nothing and moves no stock.
        const int itensServico = linhas("ITENSERV");
        const auto segunda = importacao.executar();
        QVERIFY(segunda.concluida);
        QCOMPARE(segunda.importados, QList<int>({0, 0, 0, 0, 0, 0, 0, 0}));
        QCOMPARE(linhas("ITENSERV"), itensServico);
        QCOMPARE(linhas("ITEM_VENDA"), 2);
        QCOMPARE(valor("SELECT ESTOQUE_FISICO FROM PRODUTO WHERE ID_PRODUTO = '1'").toDouble(), 10.0);
        QVERIFY(m_loja->dados().SemMensagem.isEmpty());
    }

    // Over a server rows go in blocks: a refused block is written again row
    // by row, and only the refused row is left out.
    void servidor()
    {
        testdb::FirebirdServer processo;
        if (!processo.start())
            QSKIP(qPrintable(processo.errorString()));
        TDados dados;
        dados.Conexao.attach(processo.createDatabase(QStringLiteral("huv_servidor"), true));
        QTemporaryDir pasta;
        QVERIFY(legado(pasta.path(), true));
        const auto r = trocadados::ImportacaoHuvSystem(dados, pasta.path(), QDate(2027, 1, 5)).executar();
        QVERIFY2(r.concluida, qPrintable(r.erro));
        QCOMPARE(r.importados, QList<int>({3, 2, 1, 1, 2, 4, 2, 2}));
        QCOMPARE(r.ignorados.size(), 4);
        QCOMPARE(r.ignorados.at(1).arquivo + " " + r.ignorados.at(1).codigo, QStringLiteral("CLIENTES.DBF 11"));
        QCOMPARE(scalar(dados.Conexao, "SELECT NOME_CLI FROM CLIENTE WHERE CODIGO_CLI = 11").toString(),
                 QStringLiteral("MARIA"));
        QCOMPARE(scalar(dados.Conexao, "SELECT ESTOQUE_FISICO FROM PRODUTO WHERE ID_PRODUTO = '1'").toDouble(), 10.0);
        QCOMPARE(scalar(dados.Conexao, "SELECT ESTOQUE_CONTABIL FROM PRODUTO WHERE ID_PRODUTO = '5'").toDouble(), 7.5);
        QVERIFY(dados.SemMensagem.isEmpty());
        dados.fecharCadeias();
        dados.Conexao.detach();
    }

    // Nothing skipped: the success text. An empty table adds nothing.
    void semDefeitos()
    {
        limpar();
        QTemporaryDir pasta;
        QVERIFY(legado(pasta.path(), false));
        QVERIFY(tabela(pasta.path(), "PLACA.DBF", kPlaca, {}));
        const auto r = trocadados::ImportacaoHuvSystem(m_loja->dados(), pasta.path(), QDate(2027, 1, 5)).executar();
        QVERIFY2(r.concluida, qPrintable(r.erro));
        QCOMPARE(trocadados::mensagemFinal(r), QString::fromUtf8(trocadados::kMsgImportacaoConcluida));
        QCOMPARE(linhas("VEICULO"), 0);
        QCOMPARE(valor("SELECT GEN_ID(GEN_VEICULO_ID, 0) FROM RDB$DATABASE").toInt(), 0);
    }

    // A missing file or field stops the run naming it; the tables before stay.
    void entradaRuim_data()
    {
        QTest::addColumn<QString>("remover");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("file") << "PLACA.DBF" << "O arquivo PLACA.DBF não foi encontrado na pasta ";
        QTest::newRow("field") << "" << "O arquivo PLACA.DBF não tem o campo EQUIPA.";
    }
    void entradaRuim()
    {
        QFETCH(QString, remover);
        limpar();
        QTemporaryDir pasta;
        QVERIFY(legado(pasta.path(), false));
        if (remover.isEmpty())
            QVERIFY(tabela(pasta.path(), "PLACA.DBF", "REGISTRO I 4, CODCLI I 4, MARCA C 15, MODELO C 30", {}));
        else
            QVERIFY(QFile::remove(QDir(pasta.path()).filePath(remover)));
        QList<int> marcados;
        const auto r = trocadados::ImportacaoHuvSystem(m_loja->dados(), pasta.path(), QDate(2027, 1, 5))
                           .executar([&](int item) { marcados << item; });
        QVERIFY(!r.concluida);
        QFETCH(QString, mensagem);
        QVERIFY2(r.erro.startsWith(mensagem), qPrintable(r.erro));
        QCOMPARE(marcados, QList<int>({0, 1}));
        QCOMPARE(linhas("CLIENTE"), 2);
        QVERIFY(m_loja->dados().SemMensagem.isEmpty());
    }

    void pastaAusente()
    {
        const QString pasta = QDir(testenv::processTempDir()).filePath("nao_existe");
        const auto r = trocadados::ImportacaoHuvSystem(m_loja->dados(), pasta, QDate(2027, 1, 5)).executar();
        QVERIFY(!r.concluida);
        QCOMPARE(r.erro, "A pasta " + QDir::toNativeSeparators(pasta) + " não foi encontrada.");
        QVERIFY(m_loja->dados().SemMensagem.isEmpty());
    }

    // The form: the folder chosen, the items ticked, the final message.
    void formulario()
    {
        limpar();
        QTemporaryDir pasta;
        QVERIFY(legado(pasta.path(), false));
        TfrmImportaHuvSystem form;
        QCOMPARE(form.windowTitle(), QStringLiteral("Importa Banco HuvSystem"));
        QCOMPARE(form.CheckListBox1->count(), 6);
        QCOMPARE(form.CheckListBox1->item(4)->text(), QStringLiteral("Ordem de Serviço"));
        form.escolherPasta = [](QWidget *) { return QString(); };
        qel::msg::ScriptedAnswers respostas;
        form.btbtnIncluir->click(); // cancelled: nothing
        QVERIFY(respostas.shown().isEmpty());
        QCOMPARE(linhas("CLIENTE"), 0);
        form.escolherPasta = [&](QWidget *) { return pasta.path(); };
        form.btbtnIncluir->click();
        QCOMPARE(respostas.texts(), QStringList{QString::fromUtf8(trocadados::kMsgImportacaoConcluida)});
        for (int i = 0; i < form.CheckListBox1->count(); ++i)
            QCOMPARE(form.CheckListBox1->item(i)->checkState(), Qt::Checked);
    }

    // A refusal the user cannot correct (a sale without its customer): the
    // run goes to its end, tells it, then the form closes.
    void erroGravacaoFechaOFormulario()
    {
        limpar();
        QTemporaryDir pasta;
        QVERIFY(legado(pasta.path(), false));
        QVERIFY(tabela(pasta.path(), "VENDA.DBF", QString(kVenda).replace("CODCLI I 4", "CODCLI N 4"),
                       {{200, QDate(2021, 6, 1), "10:15", 10, "", 0.0, 50.0, "F"},
                        {201, QDate(2021, 6, 2), "", QVariant(), "", 0.0, 19.8, "A"}}));
        TfrmImportaHuvSystem form;
        form.escolherPasta = [&](QWidget *) { return pasta.path(); };
        form.show();
        qel::msg::ScriptedAnswers respostas;
        form.btbtnIncluir->click();
        QCOMPARE(respostas.shown().size(), 1);
        QVERIFY(respostas.texts().at(0).contains("VENDA.DBF: 1 registro(s)"));
        QVERIFY(respostas.texts().at(0).contains("VENDA2.DBF: 1 registro(s)")); // its item has no sale
        QCOMPARE(form.result(), int(QDialog::Rejected));
        QVERIFY(!form.isVisible());
        QCOMPARE(linhas("VENDA"), 1);
        QCOMPARE(form.CheckListBox1->item(5)->checkState(), Qt::Checked);
    }

    // The three commands of the utilities menu open their forms, the two
    // imports only after an administrator's password.
    void comandos()
    {
        run(db(), "DELETE FROM USUARIO");
        run(db(), "INSERT INTO USUARIO (ID_USUARIO, NOME, SENHA, ADMINISTRADOR, ACESSO) VALUES (1, 'ADMIN', ?, 'S', ?)",
            {Criptografar("C", "111"), QString(150, 'S')});
        testkit::JanelaPrincipal janela(m_loja->dados(), trocadados::registrarTrocaDados);
        janela.entrar(1, "ADMIN");
        janela->AplicarAcesso(QString(150, 'S'));
        const struct {
            const char *comando;
            bool senha;
            QString legenda;
        } casos[] = {{"utilitarios.importarCadastroProduto", true, "Importação de Produtos"},
                     {"utilitarios.importarHuvSystem", true, "Importa Banco HuvSystem"},
                     {"utilitarios.exportarRegistradora", false, "Exportar Dados para Registradora"}};
        for (const auto &c : casos) {
            QString aberto;
            testkit::FormDriver driver;
            if (c.senha)
                driver.quando<TfrmAcessoSenha>([](TfrmAcessoSenha &d) {
                    d.edtSenha->setText("111");
                    d.btnOk->click();
                });
            driver.quando<QDialog>([&](QDialog &d) {
                aberto = d.windowTitle();
                d.reject();
            });
            janela->executarComando(QLatin1String(c.comando));
            QVERIFY2(driver.cumprido(), c.comando);
            QCOMPARE(aberto, c.legenda);
            QVERIFY(driver.inesperados().isEmpty());
            // Refused password: nothing opens.
            if (c.senha) {
                testkit::FormDriver recusa;
                recusa.quando<TfrmAcessoSenha>([](TfrmAcessoSenha &d) { d.btnCancelar->click(); });
                janela->executarComando(QLatin1String(c.comando));
                QVERIFY(recusa.cumprido());
                QVERIFY(recusa.inesperados().isEmpty());
            }
        }
    }
};

QTEST_MAIN(TestImportacaoHuvSystem)
#include "tst_importacao_huvsystem.moc"
