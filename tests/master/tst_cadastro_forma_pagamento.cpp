// The payment-form record over a real database: the terms typed, removed
// and stored with their form in one transaction, the receivables mark that
// needs terms, a failure in the middle of the rewrite, another workstation
// taking a key meanwhile, and the deletes that are refused.

#include "../data/ShopSql.h"
#include "CadastroTeste.h"
#include "data/untDados.h"
#include "kit/search/Cadastros.h"
#include "master/Cadastros.h"
#include "master/FormaPagamentoRules.h"
#include "master/untCadastroFormaPagamento.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/DataGrid.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/Messages.h"
#include "platform/widgets/UpperCaseEdit.h"
#include "support/Captura.h"
#include "support/FormDriver.h"
#include "support/GatilhoTeste.h"
#include "support/LojaTeste.h"

#include <QCheckBox>
#include <QtTest>

using cadastroteste::abrir;
using cadastroteste::substituir;
using shopsql::run;
using shopsql::scalar;

namespace {

const QString kSemParcelas =
    QStringLiteral("Para lançar no contas a receber, é necessário que exista parcelas! Tecle <ENTER>.");
const QString kPrazoIncorreto = QStringLiteral("Informe o prazo corretamente! Tecle <ENTER>.");
const QString kFalha = QStringLiteral("Falha na gravação! Verifique se todos os dados estão corretos.");
const QString kConfirma = QStringLiteral("Confirma a exclusão?");
const QString kIntegridade = QStringLiteral("Este registro não pode ser excluído pois violaria a integridade de ");

void adicionar(TfrmCadastroFormaPagamento &form, const QString &dias, const QString &juros)
{
    substituir(form.crrncedtPrazo, dias);
    substituir(form.crrncedtJuros, juros);
    form.btbtnAdicionar->click();
}

// "dias/juros" of the list as the form holds it.
QStringList lista(const ds::ClientDataSet &parcelas)
{
    QStringList linhas;
    const int dias = parcelas.fieldByName(QStringLiteral("DIAS")).index();
    const int juros = parcelas.fieldByName(QStringLiteral("JUROS")).index();
    for (int i = 0; i < parcelas.recordCount(); ++i)
        linhas << ds::valueText(parcelas.valueAt(i, dias)) + u'/' + ds::valueText(parcelas.valueAt(i, juros));
    return linhas;
}

} // namespace

class TestCadastroFormaPagamento : public QObject {
    Q_OBJECT

    std::unique_ptr<testkit::LojaTeste> m_loja;

    fb::Connection &db() { return m_loja->conexao(); }
    int contar(const QString &sql, const QVariantList &p = {}) { return scalar(db(), sql, p).toInt(); }

    // "dias/juros" of the stored terms of a form, in the order they were stored.
    QStringList gravados(const QVariant &codigo)
    {
        QStringList linhas;
        fb::Transaction tx(db());
        fb::Statement s(tx, "SELECT DIAS, JUROS FROM PRAZO_PAGAMENTO WHERE COD_PAGAMENTO = ? ORDER BY ID_PRAZO");
        s.setParam(0, codigo);
        fb::ResultSet r = s.open(tx);
        while (r.next())
            linhas << ds::valueText(r.value(0)) + u'/' + ds::valueText(r.value(1));
        return linhas;
    }

    // A stored form with terms, straight into the database.
    int formaComPrazos(const QString &descricao, const QList<int> &dias)
    {
        const int codigo = shopsql::insertReturning(db(),
                                                    "INSERT INTO FORMA_PAGAMENTO (DESCRICAO, VALIDAR_LIMITE, "
                                                    "LANCA_CONTA, VALE_TROCA, DEFEITO, ATIVO) VALUES "
                                                    "(?, 'N', 'N', 'N', 'N', 'S') RETURNING COD_PAGAMENTO",
                                                    {descricao})
                               .toInt();
        for (int d : dias)
            run(db(), "INSERT INTO PRAZO_PAGAMENTO (COD_PAGAMENTO, DIAS, JUROS) VALUES (?, ?, 0)", {codigo, d});
        return codigo;
    }

private slots:
    void initTestCase()
    {
        m_loja = std::make_unique<testkit::LojaTeste>();
        cadastros::registrarFormularios();
    }
    void cleanupTestCase() { m_loja.reset(); }

    void registradoSobSuaChave() { QVERIFY(search::cadastroRegistrado(QStringLiteral("FORMA_PAGAMENTO"))); }

    // ---- the term check, without the form

    void conferirPrazo_data()
    {
        QTest::addColumn<bool>("diasValidos");
        QTest::addColumn<qint64>("dias");
        QTest::addColumn<bool>("jurosValidos");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("30 days") << true << qint64(30) << true << QString();
        QTest::newRow("0 days: due on the day") << true << qint64(0) << true << QString();
        QTest::newRow("negative days") << true << qint64(-1) << true << kPrazoIncorreto;
        QTest::newRow("more days than the column holds") << true << qint64(3000000000) << true << kPrazoIncorreto;
        QTest::newRow("days not a number") << false << qint64(0) << true << kFalha;
        QTest::newRow("interest not a number") << true << qint64(30) << false << kFalha;
    }
    void conferirPrazo()
    {
        QFETCH(bool, diasValidos);
        QFETCH(qint64, dias);
        QFETCH(bool, jurosValidos);
        QFETCH(QString, mensagem);
        QCOMPARE(formapagamento::conferirPrazo(diasValidos, qel::Money::fromWhole(dias), jurosValidos), mensagem);
    }

    // ---- terms typed, stored, shown again

    void tresPrazosGravadosEmOrdem()
    {
        qel::msg::ScriptedAnswers respostas;
        auto form = abrir<TfrmCadastroFormaPagamento>(QStringLiteral("Incluir"));
        QVERIFY(form->chckbxAtivo->isChecked());
        QCOMPARE(form->edtNome->maxLength(), 60);
        form->edtNome->setText(QStringLiteral("crediario 3x"));
        form->chckbxLancaConta->setChecked(true);
        adicionar(*form, QStringLiteral("30"), QStringLiteral("0"));
        adicionar(*form, QStringLiteral("60"), QStringLiteral("1,5"));
        adicionar(*form, QStringLiteral("90"), QStringLiteral("3"));
        QCOMPARE(lista(*form->clntdtstParcela), (QStringList{"30/0", "60/1,5", "90/3"}));
        QCOMPARE(form->dbgrdDados->model()->rowCount(), 3);
        QVERIFY(form->crrncedtPrazo->text().isEmpty() || form->crrncedtPrazo->value() == qel::Money());
        QCOMPARE(QApplication::focusWidget(), form->crrncedtPrazo);
        form->btbtnIncluir->click();
        QCOMPARE(respostas.texts(), QStringList());
        QCOMPARE(form->result(), int(QDialog::Accepted));

        const QVariant codigo = scalar(db(), "SELECT COD_PAGAMENTO FROM FORMA_PAGAMENTO WHERE DESCRICAO = 'CREDIARIO 3X'");
        QCOMPARE(form->mskedtCodigo->text(), codigo.toString()); // the key the insert got
        QCOMPARE(gravados(codigo), (QStringList{"30/0", "60/1,5", "90/3"}));
        QCOMPARE(scalar(db(), "SELECT VALIDAR_LIMITE || LANCA_CONTA || VALE_TROCA || DEFEITO || ATIVO "
                              "FROM FORMA_PAGAMENTO WHERE COD_PAGAMENTO = ?",
                        {codigo})
                     .toString(),
                 QStringLiteral("NSNNS"));

        // Opened again: the terms as they were stored; an inactive form keeps them.
        auto alterar = abrir<TfrmCadastroFormaPagamento>(QStringLiteral("Alterar"), codigo.toString());
        QCOMPARE(lista(*alterar->clntdtstParcela), (QStringList{"30/0", "60/1,5", "90/3"}));
        QVERIFY(alterar->chckbxLancaConta->isChecked());
        alterar->chckbxAtivo->setChecked(false);
        alterar->btbtnIncluir->click();
        QCOMPARE(alterar->result(), int(QDialog::Accepted));
        QCOMPARE(scalar(db(), "SELECT ATIVO FROM FORMA_PAGAMENTO WHERE COD_PAGAMENTO = ?", {codigo}).toString(),
                 QStringLiteral("N"));
        QCOMPARE(gravados(codigo), (QStringList{"30/0", "60/1,5", "90/3"}));
    }

    // "Adicionar" and the action button answer Enter when they have the focus;
    // Enter in the edits only moves on.
    void enterNosBotoes()
    {
        qel::msg::ScriptedAnswers respostas;
        auto form = abrir<TfrmCadastroFormaPagamento>(QStringLiteral("Incluir"));
        form->edtNome->setText(QStringLiteral("A PRAZO"));
        substituir(form->crrncedtPrazo, QStringLiteral("30"));
        substituir(form->crrncedtJuros, QStringLiteral("0"));
        form->crrncedtJuros->setFocus();
        QTest::keyClick(form->crrncedtJuros, Qt::Key_Return);
        QVERIFY(lista(*form->clntdtstParcela).isEmpty());
        form->btbtnAdicionar->setFocus();
        QTest::keyClick(form->btbtnAdicionar, Qt::Key_Return);
        QCOMPARE(lista(*form->clntdtstParcela), QStringList{"30/0"});
        form->btbtnIncluir->setFocus();
        QTest::keyClick(form->btbtnIncluir, Qt::Key_Return);
        QCOMPARE(respostas.texts(), QStringList());
        QCOMPARE(form->result(), int(QDialog::Accepted));
        const QVariant codigo = scalar(db(), "SELECT COD_PAGAMENTO FROM FORMA_PAGAMENTO WHERE DESCRICAO = 'A PRAZO'");
        QCOMPARE(gravados(codigo), QStringList{"30/0"});
    }

    void deleteNaGradeTiraOPrazo()
    {
        const int codigo = formaComPrazos(QStringLiteral("TRES VEZES"), {30, 60, 90});
        qel::msg::ScriptedAnswers respostas;
        auto form = abrir<TfrmCadastroFormaPagamento>(QStringLiteral("Alterar"), QString::number(codigo));
        form->dbgrdDados->setFocus();
        form->dbgrdDados->setCurrentRow(1);
        QTest::keyClick(form->dbgrdDados, Qt::Key_Delete);
        QCOMPARE(lista(*form->clntdtstParcela), (QStringList{"30/0", "90/0"}));
        QCOMPARE(respostas.texts(), QStringList()); // no question
        QCOMPARE(gravados(codigo).size(), 3);      // in memory until the save
        form->btbtnIncluir->click();
        QCOMPARE(form->result(), int(QDialog::Accepted));
        QCOMPARE(gravados(codigo), (QStringList{"30/0", "90/0"}));

        // Every term removed, the rest of the row untouched: none stored.
        form = abrir<TfrmCadastroFormaPagamento>(QStringLiteral("Alterar"), QString::number(codigo));
        QTest::keyClick(form->dbgrdDados, Qt::Key_Delete);
        QTest::keyClick(form->dbgrdDados, Qt::Key_Delete);
        QTest::keyClick(form->dbgrdDados, Qt::Key_Delete); // an empty list: nothing to remove
        form->btbtnIncluir->click();
        QCOMPARE(form->result(), int(QDialog::Accepted));
        QCOMPARE(gravados(codigo), QStringList());
        QCOMPARE(respostas.texts(), QStringList());
    }

    void lancarContaPedeParcelas()
    {
        run(db(), "DELETE FROM FORMA_PAGAMENTO WHERE DESCRICAO = 'BOLETO'");
        qel::msg::ScriptedAnswers respostas;
        auto form = abrir<TfrmCadastroFormaPagamento>(QStringLiteral("Incluir"));
        form->chckbxLancaConta->setChecked(true);
        form->btbtnIncluir->click(); // the description is empty too: the terms are said first
        QCOMPARE(respostas.texts(), QStringList{kSemParcelas});
        QCOMPARE(respostas.shown().constFirst().kind, qel::msg::Kind::Plain);
        QVERIFY(form->isVisible());

        respostas.clear();
        form->chckbxLancaConta->setChecked(false);
        form->btbtnIncluir->click(); // now the empty description: focus only
        QCOMPARE(respostas.texts(), QStringList());
        QCOMPARE(QApplication::focusWidget(), form->edtNome);
        QVERIFY(form->isVisible());

        form->edtNome->setText(QStringLiteral("BOLETO"));
        form->chckbxLancaConta->setChecked(true);
        form->btbtnIncluir->click();
        QCOMPARE(respostas.texts(), QStringList{kSemParcelas});
        QCOMPARE(contar("SELECT COUNT(*) FROM FORMA_PAGAMENTO WHERE DESCRICAO = 'BOLETO'"), 0);

        respostas.clear();
        form->chckbxLancaConta->setChecked(false);
        form->btbtnIncluir->click();
        QCOMPARE(respostas.texts(), QStringList());
        QCOMPARE(form->result(), int(QDialog::Accepted));
        QCOMPARE(contar("SELECT COUNT(*) FROM FORMA_PAGAMENTO WHERE DESCRICAO = 'BOLETO'"), 1);
    }

    void prazoNegativoRecusado()
    {
        qel::msg::ScriptedAnswers respostas;
        auto form = abrir<TfrmCadastroFormaPagamento>(QStringLiteral("Incluir"));
        adicionar(*form, QStringLiteral("-5"), QStringLiteral("0"));
        QCOMPARE(respostas.texts(), QStringList{kPrazoIncorreto});
        QCOMPARE(respostas.shown().constFirst().kind, qel::msg::Kind::Plain);
        QCOMPARE(QApplication::focusWidget(), form->crrncedtPrazo);
        QCOMPARE(form->clntdtstParcela->recordCount(), 0);

        respostas.clear();
        adicionar(*form, QStringLiteral("30"), QStringLiteral("1,2,3"));
        QCOMPARE(respostas.texts(), QStringList{kFalha});
        QCOMPARE(QApplication::focusWidget(), form->crrncedtJuros);
        QCOMPARE(form->clntdtstParcela->recordCount(), 0);

        respostas.clear();
        adicionar(*form, QStringLiteral("0"), QStringLiteral("-1"));  // due on the sale's day; any interest
        adicionar(*form, QStringLiteral("0"), QStringLiteral("0"));   // the same days again
        adicionar(*form, QStringLiteral("12,6"), QStringLiteral("0")); // whole days
        QCOMPARE(respostas.texts(), QStringList());
        QCOMPARE(lista(*form->clntdtstParcela), (QStringList{"0/-1", "0/0", "13/0"}));
    }

    // ---- one unit of work

    void falhaNoMeioNaoPerdeNada()
    {
        const int codigo = formaComPrazos(QStringLiteral("ANTIGA"), {10, 20, 30});
        testkit::GatilhoTeste recusa(
            db(), "CREATE TRIGGER PRAZO_TESTE_BI FOR PRAZO_PAGAMENTO ACTIVE BEFORE INSERT POSITION 10 AS "
                  "BEGIN IF (NEW.DIAS = 60) THEN EXCEPTION E_PRAZO_TESTE; END",
                  "CREATE EXCEPTION E_PRAZO_TESTE 'prazo recusado pelo teste'");
        qel::msg::ScriptedAnswers respostas;
        auto form = abrir<TfrmCadastroFormaPagamento>(QStringLiteral("Alterar"), QString::number(codigo));
        form->edtNome->setText(QStringLiteral("NOVA"));
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(form->dbgrdDados, Qt::Key_Delete);
        adicionar(*form, QStringLiteral("30"), QStringLiteral("0"));
        adicionar(*form, QStringLiteral("60"), QStringLiteral("1"));
        adicionar(*form, QStringLiteral("90"), QStringLiteral("2"));
        form->btbtnIncluir->click();

        // The second term was refused: the data module said so, nothing of
        // the save is left, the form is open with what was typed.
        QCOMPARE(respostas.texts().size(), 1);
        QVERIFY2(respostas.texts().constFirst().contains(QLatin1String("prazo recusado pelo teste")),
                 qPrintable(respostas.texts().constFirst()));
        QVERIFY(form->isVisible());
        QCOMPARE(form->edtNome->text(), QStringLiteral("NOVA"));
        QCOMPARE(lista(*form->clntdtstParcela), (QStringList{"30/0", "60/1", "90/2"}));
        QCOMPARE(scalar(db(), "SELECT DESCRICAO FROM FORMA_PAGAMENTO WHERE COD_PAGAMENTO = ?", {codigo}).toString(),
                 QStringLiteral("ANTIGA"));
        QCOMPARE(gravados(codigo), (QStringList{"10/0", "20/0", "30/0"}));

        // Corrected (the refusal lifted), saved once: no term twice.
        recusa.remover();
        respostas.clear();
        form->btbtnIncluir->click();
        QCOMPARE(respostas.texts(), QStringList());
        QCOMPARE(form->result(), int(QDialog::Accepted));
        QCOMPARE(scalar(db(), "SELECT DESCRICAO FROM FORMA_PAGAMENTO WHERE COD_PAGAMENTO = ?", {codigo}).toString(),
                 QStringLiteral("NOVA"));
        QCOMPARE(gravados(codigo), (QStringList{"30/0", "60/1", "90/2"}));
    }

    void outraEstacaoIncluiAoMesmoTempo()
    {
        // Between this form's row and its terms another workstation stores a
        // form of its own with its terms (a transaction of its own, committed
        // at once): the generator has moved on, each form keeps its terms.
        testkit::GatilhoTeste outraEstacao(
            db(), "CREATE TRIGGER FORMA_TESTE_AI FOR FORMA_PAGAMENTO ACTIVE AFTER INSERT POSITION 10 AS "
                  "DECLARE VARIABLE OUTRA INTEGER; "
                  "BEGIN IF (NEW.DESCRICAO = 'ESTACAO A') THEN IN AUTONOMOUS TRANSACTION DO BEGIN "
                  "INSERT INTO FORMA_PAGAMENTO (DESCRICAO, ATIVO) VALUES ('ESTACAO B', 'S') "
                  "RETURNING COD_PAGAMENTO INTO :OUTRA; "
                  "INSERT INTO PRAZO_PAGAMENTO (COD_PAGAMENTO, DIAS, JUROS) VALUES (:OUTRA, 99, 9); END END");
        qel::msg::ScriptedAnswers respostas;
        auto form = abrir<TfrmCadastroFormaPagamento>(QStringLiteral("Incluir"));
        form->edtNome->setText(QStringLiteral("ESTACAO A"));
        adicionar(*form, QStringLiteral("15"), QStringLiteral("0"));
        adicionar(*form, QStringLiteral("45"), QStringLiteral("0"));
        form->btbtnIncluir->click();
        outraEstacao.remover();
        QCOMPARE(respostas.texts(), QStringList());
        const QVariant a = scalar(db(), "SELECT COD_PAGAMENTO FROM FORMA_PAGAMENTO WHERE DESCRICAO = 'ESTACAO A'");
        const QVariant b = scalar(db(), "SELECT COD_PAGAMENTO FROM FORMA_PAGAMENTO WHERE DESCRICAO = 'ESTACAO B'");
        QVERIFY(b.toInt() > a.toInt()); // the generator's current value is B's
        QCOMPARE(form->mskedtCodigo->text(), a.toString());
        QCOMPARE(gravados(a), (QStringList{"15/0", "45/0"}));
        QCOMPARE(gravados(b), QStringList{"99/9"});
    }

    // ---- deleting

    void exclusao_data()
    {
        QTest::addColumn<QString>("uso");
        QTest::addColumn<QString>("tabela");
        QTest::newRow("used by nothing") << "" << "";
        QTest::newRow("VENDA.COD_PAGAMENTO")
            << "INSERT INTO VENDA (CODIGO_CLI, ID_USUARIO, COD_PAGAMENTO) VALUES (1, 1, ?)" << "VENDA";
        QTest::newRow("VENDA.COD_PAGAMENTO2")
            << "INSERT INTO VENDA (CODIGO_CLI, ID_USUARIO, COD_PAGAMENTO, COD_PAGAMENTO2) VALUES (1, 1, 1, ?)" << "VENDA";
        QTest::newRow("ORDESERV.PAGAMENTO") << "INSERT INTO ORDESERV (PAGAMENTO) VALUES (?)" << "ORDESERV";
        QTest::newRow("CAIXA.COD_PAGAMENTO")
            << "INSERT INTO CAIXA (ID_PLANO_CONTA, COD_PAGAMENTO) VALUES (1, ?)" << "CAIXA";
        QTest::newRow("CONTA_RECEBER.COD_PAGAMENTO")
            << "INSERT INTO CONTA_RECEBER (COD_PAGAMENTO) VALUES (?)" << "CONTA RECEBER";
        QTest::newRow("CONTA_PAGAR.COD_PAGAMENTO") << "INSERT INTO CONTA_PAGAR (COD_PAGAMENTO) VALUES (?)"
                                                   << "CONTA PAGAR";
        QTest::newRow("ESTOQUE_PRODUTO.COD_PAGAMENTO")
            << "INSERT INTO ESTOQUE_PRODUTO (NUM_NOTA, COD_PAGAMENTO) VALUES ('1', ?)" << "ESTOQUE PRODUTO";
        QTest::newRow("payment form 1, which stored quotes carry") << "1" << "VENDA";
    }
    void exclusao()
    {
        QFETCH(QString, uso);
        QFETCH(QString, tabela);
        const bool primeira = uso == QLatin1String("1");
        if (primeira)
            run(db(), "INSERT INTO PRAZO_PAGAMENTO (COD_PAGAMENTO, DIAS, JUROS) VALUES (1, 0, 0)");
        const int codigo = primeira ? 1 : formaComPrazos(QStringLiteral("A EXCLUIR"), {30, 60});
        if (!uso.isEmpty() && !primeira)
            run(db(), uso, {codigo});
        qel::msg::ScriptedAnswers respostas;
        respostas.answerYes();
        testkit::FormDriver driver;
        driver.quando<TfrmCadastroFormaPagamento>([](TfrmCadastroFormaPagamento &f) { f.btbtnIncluir->click(); });
        search::AbrirCadastro(nullptr, QStringLiteral("FORMA_PAGAMENTO"), QStringLiteral("Excluir"),
                              QString::number(codigo));
        QVERIFY(driver.cumprido());
        const int formas = contar("SELECT COUNT(*) FROM FORMA_PAGAMENTO WHERE COD_PAGAMENTO = ?", {codigo});
        const int prazos = contar("SELECT COUNT(*) FROM PRAZO_PAGAMENTO WHERE COD_PAGAMENTO = ?", {codigo});
        if (tabela.isEmpty()) {
            QCOMPARE(respostas.texts(), QStringList{kConfirma});
            QCOMPARE(formas, 0);
            QCOMPARE(prazos, 0);
        } else {
            QCOMPARE(respostas.texts(), (QStringList{kConfirma, kIntegridade + tabela}));
            QCOMPARE(formas, 1);
            QCOMPARE(prazos, primeira ? 1 : 2);
        }
        for (const char *t : {"VENDA", "ORDESERV", "CAIXA", "CONTA_RECEBER", "CONTA_PAGAR", "ESTOQUE_PRODUTO"})
            run(db(), QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        run(db(), "DELETE FROM PRAZO_PAGAMENTO WHERE COD_PAGAMENTO = 1");
    }

    void exclusaoRecusadaPeloServidorNaoTiraOsPrazos()
    {
        const int codigo = formaComPrazos(QStringLiteral("PROTEGIDA"), {30});
        testkit::GatilhoTeste recusa(
            db(), "CREATE TRIGGER FORMA_TESTE_BD FOR FORMA_PAGAMENTO ACTIVE BEFORE DELETE POSITION 10 AS "
                  "BEGIN EXCEPTION E_FORMA_TESTE; END",
                  "CREATE EXCEPTION E_FORMA_TESTE 'exclusao recusada pelo teste'");
        qel::msg::ScriptedAnswers respostas;
        respostas.answerYes();
        auto form = abrir<TfrmCadastroFormaPagamento>(QStringLiteral("Excluir"), QString::number(codigo));
        form->btbtnIncluir->click();
        recusa.remover();
        QCOMPARE(respostas.texts().size(), 2);
        QVERIFY(respostas.texts().at(1).contains(QLatin1String("exclusao recusada pelo teste")));
        QCOMPARE(contar("SELECT COUNT(*) FROM FORMA_PAGAMENTO WHERE COD_PAGAMENTO = ?", {codigo}), 1);
        QCOMPARE(gravados(codigo), QStringList{"30/0"});
    }

    // ---- the controls

    void controles()
    {
        const int codigo = formaComPrazos(QStringLiteral("CONTROLES"), {30});
        qel::msg::ScriptedAnswers respostas;
        const QString texto = cadastroteste::dumpOperacoes<TfrmCadastroFormaPagamento>(QString::number(codigo));
        QCOMPARE(respostas.texts(), QStringList());
        golden::comparar(texto, QStringLiteral("master/expected/TfrmCadastroFormaPagamento.txt"));

        auto form = abrir<TfrmCadastroFormaPagamento>(QStringLiteral("Alterar"), QString::number(codigo));
        testkit::capturar(*form, QStringLiteral("TfrmCadastroFormaPagamento"),
                          {form->edtNome, form->chckbxAtivo, form->crrncedtPrazo, form->btbtnAdicionar,
                           form->dbgrdDados});
    }
};

QTEST_MAIN(TestCadastroFormaPagamento)
#include "tst_cadastro_forma_pagamento.moc"
