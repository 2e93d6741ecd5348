// The two forms that hang off a customer: the vehicles form (a customer's
// vehicles listed by model, added, changed with the original-value check,
// deleted unless an order uses them) and the purchase history (sales and
// orders newest first, the items of each by number and type, a double click
// that opens the document and reads the history again).

#include "kit/search/AberturaDocumentos.h"
#include "kit/search/Cadastros.h"
#include "kit/search/GradePesquisa.h"
#include "master/Cadastros.h"
#include "master/untCadastroVeiculo.h"
#include "master/untHistoricoCompraVenda.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/widgets/DataGrid.h"
#include "platform/widgets/Messages.h"
#include "support/Captura.h"
#include "support/FormDriver.h"
#include "support/LojaTeste.h"
#include "support/ShopSql.h"
#include "support/WidgetDump.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using shopsql::insertReturning;
using shopsql::run;
using shopsql::scalar;

class TestVeiculoHistorico : public QObject {
    Q_OBJECT

    std::unique_ptr<testkit::LojaTeste> m_loja;
    int m_dono = 0;
    int m_outro = 0;
    int m_usuario = 0;

    int cliente(const QString &nome)
    {
        return insertReturning(m_loja->conexao(),
                               "INSERT INTO CLIENTE (NOME_CLI, STATUS_CLI) VALUES (?, 'S') RETURNING CODIGO_CLI", {nome})
            .toInt();
    }

    int veiculo(int dono, const QString &modelo, const QString &placa)
    {
        return insertReturning(m_loja->conexao(),
                               "INSERT INTO VEICULO (CLIENTE, MODELO, PLACA) VALUES (?, ?, ?) RETURNING CHAVE",
                               {dono, modelo, placa})
            .toInt();
    }

    QStringList modelos(TfrmCadastroVeiculo &form)
    {
        QStringList lista;
        ds::ClientDataSet &v = form.veiculos();
        for (int r = 0; r < v.recordCount(); ++r)
            lista << v.valueAt(r, v.fieldByName(QStringLiteral("MODELO")).index()).toString();
        return lista;
    }

    void venda(int numero, int cliente, const QDate &dia, const QStringList &produtos)
    {
        fb::Connection &db = m_loja->conexao();
        run(db, "INSERT INTO VENDA (ID_CONTROLE, CODIGO_CLI, ID_USUARIO, COD_PAGAMENTO, DATA, STATUS, TOTAL_VENDA, "
                "DESCONTO) VALUES (?, ?, ?, 1, ?, 'FINALIZADO', 100, 1.5)",
            {numero, cliente, m_usuario, dia});
        for (const QString &p : produtos)
            run(db, "INSERT INTO ITEM_VENDA (ID_CONTROLE, ID_PRODUTO, DESCRICAO_PROD, QUANTIDADE, VALOR_UNITARIO, "
                    "TOTAL_UNITARIO, TIPO, ORCAMENTO) VALUES (?, ?, ?, 1, 10, 10, 'N', 'N')",
                {numero, p, QStringLiteral("VENDIDO ") + p});
    }

    void ordem(int numero, int cliente, const QDate &dia, const QStringList &produtos, const QVariant &veiculo = {})
    {
        fb::Connection &db = m_loja->conexao();
        run(db, "INSERT INTO ORDESERV (NUMOS, DATAEMISSAO, CLIENTE, ID_VEICULO, FECHADO, TOTAL, PAGAMENTO) "
                "VALUES (?, ?, ?, ?, 'S', 50, 1)",
            {numero, QDateTime(dia, QTime(8, 0)), cliente, veiculo});
        int ordem = 0;
        for (const QString &p : produtos)
            run(db, "INSERT INTO ITENSERV (NUMOS, ORDEM, TIPO, PRODUTO, DESCPRODUTO, QUANT, VALOR, TOTAL) "
                    "VALUES (?, ?, 'P', ?, ?, 2, 5, 10)",
                {numero, ++ordem, p, QStringLiteral("USADO ") + p});
    }

    // The numbers and types of the history, in its order.
    static QStringList documentos(TfrmHistoricoCompraVenda &form)
    {
        QStringList lista;
        const search::SearchGrid &d = form.documentos().linhas();
        for (int r = 0; r < d.rowCount(); ++r)
            lista << d.valueText(r, d.fieldIndex(QStringLiteral("TIPO"))) + QLatin1Char(' ')
                    + d.valueText(r, d.fieldIndex(QStringLiteral("ID_CONTROLE")));
        return lista;
    }

    static QStringList itens(TfrmHistoricoCompraVenda &form)
    {
        QStringList lista;
        for (int r = 0; r < form.itens().rowCount(); ++r)
            lista << form.itens().valor(r, QStringLiteral("ID_PRODUTO")).toString();
        return lista;
    }

private slots:
    void initTestCase()
    {
        m_loja = std::make_unique<testkit::LojaTeste>();
        m_dono = cliente(QStringLiteral("JOÃO MECÂNICO"));
        m_outro = cliente(QStringLiteral("MARIA TRATORES"));
        m_usuario = insertReturning(m_loja->conexao(),
                                    "INSERT INTO USUARIO (NOME, ADMINISTRADOR) VALUES ('ANA', 'N') RETURNING ID_USUARIO")
                        .toInt();
        cadastros::registrarFormularios();
    }

    void init()
    {
        run(m_loja->conexao(), "DELETE FROM VEICULO");
        run(m_loja->conexao(), "DELETE FROM ORDESERV");
    }

    // A new vehicle goes into its customer's list only, in model order; the edits clear.
    void addVehicle()
    {
        veiculo(m_dono, QStringLiteral("TRATOR 275"), QStringLiteral("AAA1111"));
        veiculo(m_outro, QStringLiteral("COLHEITADEIRA"), QStringLiteral("BBB2222"));
        qel::msg::ScriptedAnswers caixas;
        TfrmCadastroVeiculo form;
        form.CodigoCliente = QString::number(m_dono);
        form.show();
        QCOMPARE(modelos(form), QStringList{"TRATOR 275"});
        QCOMPARE(form.edtPlaca->maxLength(), 7);
        QCOMPARE(form.edtChassi->maxLength(), 20);
        QTest::keyClicks(form.edtModelo, QStringLiteral("pulverizador"));
        QCOMPARE(form.edtModelo->text(), QStringLiteral("PULVERIZADOR"));
        form.edtCor->setText(QStringLiteral("S-900"));
        form.edtKm->setText(QStringLiteral("1200 H"));
        form.btbtnGravar->click();
        QVERIFY(caixas.texts().isEmpty());
        QCOMPARE(modelos(form), (QStringList{"PULVERIZADOR", "TRATOR 275"}));
        QVERIFY(form.edtModelo->text().isEmpty());
        QVERIFY(form.edtKm->text().isEmpty());
        QVERIFY(form.novoVeiculo());
        QCOMPARE(scalar(m_loja->conexao(), "SELECT COUNT(*) FROM VEICULO WHERE CLIENTE = ? AND COR = 'S-900' AND "
                                           "KM = '1200 H' AND DESCRICAO IS NULL", {m_dono}).toInt(), 1);
        QCOMPARE(scalar(m_loja->conexao(), "SELECT COUNT(*) FROM VEICULO WHERE CLIENTE = ?", {m_outro}).toInt(), 1);
        testkit::compararComEsperado(form, QStringLiteral("master/expected/TfrmCadastroVeiculo.txt"));
        testkit::capturar(form, QStringLiteral("TfrmCadastroVeiculo"), {form.DBGrid1, form.edtModelo, form.btbtnGravar});

        // Without a model nothing is saved.
        form.edtDescricao->setText(QStringLiteral("SEM MODELO"));
        form.btbtnGravar->click();
        QCOMPARE(caixas.texts(), QStringList{"Informe o modelo do veiculo corretamente."});
        QCOMPARE(caixas.shown().first().kind, qel::msg::Kind::Plain);
        QCOMPARE(modelos(form).size(), 2);
    }

    // "Gravar" changes the vehicle opened by double click, whatever row is under the cursor.
    void changeOpenedVehicle()
    {
        const int trator = veiculo(m_dono, QStringLiteral("TRATOR"), QStringLiteral("AAA1111"));
        const int arado = veiculo(m_dono, QStringLiteral("ARADO"), QStringLiteral("CCC3333"));
        qel::msg::ScriptedAnswers caixas;
        TfrmCadastroVeiculo form;
        form.CodigoCliente = QString::number(m_dono);
        form.show();
        QCOMPARE(modelos(form), (QStringList{"ARADO", "TRATOR"}));
        form.DBGrid1->setCurrentRow(1);
        form.DBGrid1DblClick();
        QCOMPARE(form.edtPlaca->text(), QStringLiteral("AAA1111"));
        QVERIFY(!form.novoVeiculo());
        form.DBGrid1->setCurrentRow(0); // the cursor moves on
        form.edtPlaca->setText(QStringLiteral("XYZ9876"));
        form.btbtnGravar->click();
        QVERIFY(caixas.texts().isEmpty());
        QCOMPARE(scalar(m_loja->conexao(), "SELECT PLACA FROM VEICULO WHERE CHAVE = ?", {trator}).toString(),
                 QStringLiteral("XYZ9876"));
        QCOMPARE(scalar(m_loja->conexao(), "SELECT PLACA FROM VEICULO WHERE CHAVE = ?", {arado}).toString(),
                 QStringLiteral("CCC3333"));
        QCOMPARE(scalar(m_loja->conexao(), "SELECT COUNT(*) FROM VEICULO").toInt(), 2);
        QVERIFY(form.novoVeiculo());
    }

    // Changed by another workstation after it was listed: refused, nothing overwritten.
    void changedElsewhere()
    {
        const int trator = veiculo(m_dono, QStringLiteral("TRATOR"), QStringLiteral("AAA1111"));
        const int arado = veiculo(m_dono, QStringLiteral("ARADO"), QStringLiteral("CCC3333"));
        qel::msg::ScriptedAnswers caixas;
        TfrmCadastroVeiculo form;
        form.CodigoCliente = QString::number(m_dono);
        form.show();
        run(m_loja->conexao(), "UPDATE VEICULO SET KM = '5000' WHERE CHAVE = ?", {trator});
        form.DBGrid1->setCurrentRow(1);
        form.DBGrid1DblClick();
        form.edtPlaca->setText(QStringLiteral("XYZ9876"));
        form.btbtnGravar->click();
        QCOMPARE(caixas.texts(), QStringList{"Este registro foi alterado ou excluído por outro usuário"});
        QCOMPARE(scalar(m_loja->conexao(), "SELECT PLACA || ' ' || KM FROM VEICULO WHERE CHAVE = ?", {trator}).toString(),
                 QStringLiteral("AAA1111 5000"));
        QCOMPARE(scalar(m_loja->conexao(), "SELECT PLACA FROM VEICULO WHERE CHAVE = ?", {arado}).toString(),
                 QStringLiteral("CCC3333"));
        QVERIFY(!form.isVisible()); // the data module marked it as one the user cannot correct
    }

    void deleteVehicle()
    {
        const int usado = veiculo(m_dono, QStringLiteral("ARADO"), QStringLiteral("CCC3333"));
        const int livre = veiculo(m_dono, QStringLiteral("TRATOR"), QStringLiteral("AAA1111"));
        ordem(900, m_dono, QDate(2024, 3, 1), {}, usado);
        qel::msg::ScriptedAnswers caixas;
        TfrmCadastroVeiculo form;
        form.CodigoCliente = QString::number(m_dono);
        form.show();
        // No keeps it; the question is the vehicles form's own, under its old title.
        form.DBGrid1->setCurrentRow(1);
        form.btbtnExcluir->click();
        QCOMPARE(caixas.shown().size(), 1);
        QCOMPARE(caixas.shown().first().text, QStringLiteral("Confirma a exclusão do veiculo?"));
        QCOMPARE(caixas.shown().first().title, QStringLiteral("QelOficina"));
        QCOMPARE(modelos(form).size(), 2);
        // An order uses the plough: refused, it stays.
        caixas.clear();
        caixas.answerYes();
        form.DBGrid1->setCurrentRow(0);
        form.btbtnExcluir->click();
        QCOMPARE(caixas.texts().last(),
                 QStringLiteral("Este registro não pode ser excluído pois violaria a integridade de ORDESERV"));
        QCOMPARE(scalar(m_loja->conexao(), "SELECT COUNT(*) FROM VEICULO WHERE CHAVE = ?", {usado}).toInt(), 1);
        QCOMPARE(modelos(form).size(), 2);
        QVERIFY(form.isVisible());
        // The tractor goes.
        caixas.clear();
        caixas.answerYes();
        QVERIFY(form.veiculos().locate(QStringLiteral("CHAVE"), livre));
        form.btbtnExcluir->click();
        QCOMPARE(scalar(m_loja->conexao(), "SELECT COUNT(*) FROM VEICULO WHERE CHAVE = ?", {livre}).toInt(), 0);
        QCOMPARE(modelos(form), QStringList{"ARADO"});
    }

    // Opened without a whole-number customer: an empty list, nothing saved, no conversion error.
    void noCustomer_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::newRow("empty") << "";
        QTest::newRow("letters") << "12A";
        QTest::newRow("too long") << "99999999999";
    }
    void noCustomer()
    {
        QFETCH(QString, codigo);
        veiculo(m_dono, QStringLiteral("TRATOR"), QStringLiteral("AAA1111"));
        qel::msg::ScriptedAnswers caixas;
        TfrmCadastroVeiculo form;
        form.CodigoCliente = codigo;
        form.show();
        QVERIFY(modelos(form).isEmpty());
        form.edtModelo->setText(QStringLiteral("GRADE"));
        form.btbtnGravar->click();
        QCOMPARE(caixas.texts(),
                 QStringList{"É necessário informar o cliente para cadastrar o veículo! Tecle <ENTER>."});
        QCOMPARE(scalar(m_loja->conexao(), "SELECT COUNT(*) FROM VEICULO").toInt(), 1);
        QCOMPARE(form.edtModelo->text(), QStringLiteral("GRADE"));
    }

    // The customer form and the quick search reach it through the seam.
    void registered()
    {
        qel::msg::ScriptedAnswers caixas;
        testkit::FormDriver driver;
        QString dono;
        driver.quando<TfrmCadastroVeiculo>([&](TfrmCadastroVeiculo &f) {
            dono = f.CodigoCliente;
            f.btbtnFechar->click();
        });
        QVERIFY(search::AbrirInclusaoVeiculo(nullptr, QString::number(m_dono)));
        QVERIFY(driver.cumprido());
        QCOMPARE(dono, QString::number(m_dono));
        QStringList historico;
        driver.quando<TfrmHistoricoCompraVenda>([&](TfrmHistoricoCompraVenda &f) {
            historico = documentos(f);
            f.btbtnFechar->click();
        });
        venda(810, m_outro, QDate(2024, 1, 2), {"X"});
        QVERIFY(search::AbrirHistoricoCliente(nullptr, QString::number(m_outro)));
        QVERIFY(driver.cumprido());
        QCOMPARE(historico, QStringList{"VENDA 810"});
        QVERIFY(caixas.texts().isEmpty());
    }

    // Sales and orders newest first; a sale and an order of one number keep their own items.
    void history()
    {
        const int cliente = this->cliente(QStringLiteral("PEDRO HISTÓRICO"));
        venda(700, cliente, QDate(2024, 3, 10), {"A", "B"});
        ordem(700, cliente, QDate(2024, 3, 12), {"C"});
        venda(701, cliente, QDate(2024, 3, 1), {"D"});
        qel::msg::ScriptedAnswers caixas;
        TfrmHistoricoCompraVenda form;
        form.MostraHistorico(QStringLiteral("C"), QString::number(cliente));
        form.show();
        QCOMPARE(documentos(form), (QStringList{"OS 700", "VENDA 700", "VENDA 701"}));
        QCOMPARE(itens(form), QStringList{"C"});
        form.documentos().definirLinhaAtual(1);
        QCOMPARE(itens(form), (QStringList{"A", "B"}));
        form.documentos().definirLinhaAtual(2);
        QCOMPARE(itens(form), QStringList{"D"});
        QStringList titulos;
        for (int c = 0; c < form.dbgrdDados->model()->columnCount(); ++c)
            titulos << form.dbgrdDados->model()->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(titulos, (QStringList{"Nº Venda/OS", "Tipo", "Data", "Status", "Desconto", "Valor Total",
                                       "Forma de Pagamento"}));
        form.documentos().definirLinhaAtual(1);
        QCOMPARE(form.dbgrdDados->model()->index(1, 4).data().toString(), QStringLiteral("1,50"));
        QCOMPARE(form.dbgrdItens->model()->index(0, 2).data().toString(), QStringLiteral("1,000"));
        QCOMPARE(form.dbgrdItens->model()->index(0, 3).data().toString(), QStringLiteral("10,00"));
        testkit::capturar(form, QStringLiteral("TfrmHistoricoCompraVenda"), {form.dbgrdDados, form.dbgrdItens});

        // A double click opens the order on its form, a sale on the counter,
        // and the history is read again afterwards.
        QStringList abertos;
        vendas::registrarAberturaOrdemServico([&](QWidget *, qint64 n) {
            abertos << QStringLiteral("O:%1").arg(n);
            venda(702, cliente, QDate(2024, 4, 1), {"E"}); // made while it was open
        });
        vendas::registrarAberturaVenda([&](QWidget *, qint64 n) { abertos << QStringLiteral("V:%1").arg(n); });
        form.documentos().definirLinhaAtual(0);
        form.dbgrdDadosDblClick();
        QCOMPARE(documentos(form).first(), QStringLiteral("VENDA 702"));
        form.documentos().definirLinhaAtual(2);
        form.dbgrdDadosDblClick();
        QCOMPARE(abertos, (QStringList{"O:700", "V:700"}));
        vendas::registrarAberturaOrdemServico({});
        vendas::registrarAberturaVenda({});
        // Until those forms register, a double click says so.
        form.dbgrdDadosDblClick();
        QCOMPARE(caixas.texts(), QStringList{"Função ainda não disponível."});
    }

    void emptyHistory_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::newRow("no documents") << QString::number(m_outro + 1000);
        QTest::newRow("not a whole number") << "7X";
        QTest::newRow("too long") << "99999999999";
    }
    void emptyHistory()
    {
        QFETCH(QString, codigo);
        qel::msg::ScriptedAnswers caixas;
        TfrmHistoricoCompraVenda form;
        form.MostraHistorico(QStringLiteral("C"), codigo);
        QCOMPARE(form.documentos().quantidade(), 0);
        QCOMPARE(form.itens().rowCount(), 0);
        form.dbgrdDadosDblClick();
        QVERIFY(caixas.texts().isEmpty());
    }
};

QTEST_MAIN(TestVeiculoHistorico)
#include "tst_veiculo_historico.moc"
