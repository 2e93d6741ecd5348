// The chart-of-accounts record over a real database: the receipt/expense
// pair, the entry type, the master account and its search, the blank code,
// one account per code, and the accounts that may not go or change code.

#include "../data/ShopSql.h"
#include "CadastroTeste.h"
#include "data/untDados.h"
#include "kit/cadastro/CampoPesquisa.h"
#include "kit/search/Cadastros.h"
#include "kit/search/PesquisasPadrao.h"
#include "kit/search/untPesquisaPadrao.h"
#include "master/Cadastros.h"
#include "master/PlanoContaRules.h"
#include "master/untCadastroPlanoConta.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/Messages.h"
#include "platform/widgets/SearchEdit.h"
#include "platform/widgets/UpperCaseEdit.h"
#include "support/Captura.h"
#include "support/FormDriver.h"
#include "support/LojaTeste.h"

#include <QCheckBox>
#include <QtTest>

using cadastroteste::abrir;
using cadastroteste::digitar;
using shopsql::run;
using shopsql::scalar;

namespace {

const QString kNaoEncontrado = QStringLiteral("Plano de Contas não encontrado! Informe corretamente.");
const QString kConfirma = QStringLiteral("Confirma a exclusão?");

// The quick search as the form asks for it: the profile is kept, the code
// given back as if the user had chosen it.
struct PesquisaGravada {
    search::PerfilPesquisa perfil;
    QString escolha;
    PesquisaGravada()
    {
        search::definirPesquisaCodigo([this](QWidget *, const search::PerfilPesquisa &p) {
            perfil = p;
            return escolha;
        });
    }
    ~PesquisaGravada() { search::definirPesquisaCodigo({}); }
};

// On the box itself, not on the empty end of its row.
void clicar(QCheckBox *caixa)
{
    QTest::mouseClick(caixa, Qt::LeftButton, {}, QPoint(6, caixa->height() / 2));
}

} // namespace

class TestCadastroPlanoConta : public QObject {
    Q_OBJECT

    std::unique_ptr<testkit::LojaTeste> m_loja;

    fb::Connection &db() { return m_loja->conexao(); }
    int contar(const QString &sql, const QVariantList &p = {}) { return scalar(db(), sql, p).toInt(); }
    QVariant coluna(const QString &coluna, const QString &codigo)
    {
        return scalar(db(), QStringLiteral("SELECT %1 FROM PLANO_CONTA WHERE COD_CONTA = ?").arg(coluna), {codigo});
    }
    QString id(const QString &codigo) { return coluna(QStringLiteral("ID_PLANO_CONTA"), codigo).toString(); }

    // The codes the master search offers, as its profile reads them.
    QStringList oferecidos(const search::PerfilPesquisa &perfil)
    {
        QStringList codigos;
        fb::Transaction tx(db());
        fb::Statement s(tx, QStringLiteral("select COD_CONTA from ") + perfil.tabela + perfil.where + perfil.orderBy);
        fb::ResultSet r = s.open(tx);
        while (r.next())
            codigos << r.value(0).toString();
        return codigos;
    }

    void limpar()
    {
        run(db(), "DELETE FROM CAIXA");
        run(db(), "DELETE FROM PLANO_CONTA WHERE COD_CONTA NOT IN ('01.000', '01.001')");
    }

private slots:
    void initTestCase()
    {
        m_loja = std::make_unique<testkit::LojaTeste>();
        cadastros::registrarFormularios();
    }
    void cleanupTestCase() { m_loja.reset(); }
    void init() { limpar(); }

    void registradoSobSuaChave() { QVERIFY(search::cadastroRegistrado(QStringLiteral("PLANO_CONTA"))); }

    void abertoPeloNavegador()
    {
        // The browser passes its first column, the account's key, not its code.
        run(db(), "INSERT INTO PLANO_CONTA (ID_PLANO_CONTA, COD_CONTA, DESCRICAO_PLANO) VALUES (50, '00.100', 'CAIXA')");
        qel::msg::ScriptedAnswers respostas;
        TfrmPesquisaPadrao browser;
        search::configurarPesquisaPadrao(browser, search::pesquisaPadrao(search::PesquisaPadrao::PlanoContas));
        QCOMPARE(browser.textoColuna(0), QStringLiteral("50"));
        QString codigo, nome;
        testkit::FormDriver driver;
        driver.quando<TfrmCadastroPlanoConta>([&](TfrmCadastroPlanoConta &f) {
            codigo = f.mskedtCodigo->text();
            nome = f.edtNome->text();
            f.btbtnFechar->click();
        });
        browser.ExecutarOperacao(QStringLiteral("Consultar"));
        QVERIFY(driver.cumprido());
        QCOMPARE(codigo, QStringLiteral("00.100"));
        QCOMPARE(nome, QStringLiteral("CAIXA"));
        QCOMPARE(respostas.texts(), QStringList());
    }

    // ---- the rules, without the form

    void parReceitaDespesa_data()
    {
        QTest::addColumn<bool>("receita");
        QTest::addColumn<bool>("despesa");
        QTest::addColumn<bool>("naReceita");
        QTest::addColumn<bool>("receitaDepois");
        QTest::addColumn<bool>("despesaDepois");
        // The boxes as the click or the keyboard left them, then the rule.
        QTest::newRow("Despesa checked on a new account") << true << true << false << false << true;
        QTest::newRow("Despesa cleared again") << false << false << false << true << false;
        QTest::newRow("Receita checked on an expense account") << true << true << true << true << false;
        QTest::newRow("Receita cleared") << false << false << true << false << true;
        QTest::newRow("leaving Receita with neither checked") << false << false << true << false << true;
        QTest::newRow("leaving a checked Despesa") << false << true << false << false << true;
    }
    void parReceitaDespesa()
    {
        QFETCH(bool, receita);
        QFETCH(bool, despesa);
        QFETCH(bool, naReceita);
        QFETCH(bool, receitaDepois);
        QFETCH(bool, despesaDepois);
        const planoconta::TipoConta depois = planoconta::ajustarPar({receita, despesa}, naReceita);
        QCOMPARE(depois.receita, receitaDepois);
        QCOMPARE(depois.despesa, despesaDepois);
    }

    void tipoLancamento_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("aceito");
        for (const char *letra : {"I", "C", "F", "V", "P", "R", ""})
            QTest::newRow(letra[0] ? letra : "empty") << QString::fromLatin1(letra) << true;
        QTest::newRow("X") << "X" << false;
        QTest::newRow("blank") << " " << false;
        QTest::newRow("two letters") << "IC" << false;
    }
    void tipoLancamento()
    {
        QFETCH(QString, texto);
        QFETCH(bool, aceito);
        QCOMPARE(planoconta::tipoLancamentoAceito(texto), aceito);
    }

    void codigoEmBranco()
    {
        QVERIFY(planoconta::codigoEmBranco(QStringLiteral("  .   ")));
        QVERIFY(planoconta::codigoEmBranco(QString()));
        QVERIFY(!planoconta::codigoEmBranco(QStringLiteral("01.000")));
    }

    // ---- the form

    void parNoFormulario()
    {
        qel::msg::ScriptedAnswers respostas;
        auto form = abrir<TfrmCadastroPlanoConta>(QStringLiteral("Incluir"));
        QVERIFY(form->chckbxReceita->isChecked());
        QVERIFY(!form->chckbxDespesa->isChecked());
        clicar(form->chckbxDespesa);
        QVERIFY(form->chckbxDespesa->isChecked());
        QVERIFY(!form->chckbxReceita->isChecked());
        clicar(form->chckbxDespesa);
        QVERIFY(!form->chckbxDespesa->isChecked());
        QVERIFY(form->chckbxReceita->isChecked());
        form->chckbxDespesa->setFocus();
        QTest::keyClick(form->chckbxDespesa, Qt::Key_Space); // the space bar as the mouse
        QVERIFY(form->chckbxDespesa->isChecked());
        QVERIFY(!form->chckbxReceita->isChecked());

        // Neither checked (not by the user): leaving one checks the other.
        form->chckbxReceita->setFocus();
        form->chckbxDespesa->setChecked(false);
        form->edtNome->setFocus();
        QVERIFY(form->chckbxDespesa->isChecked());
        QVERIFY(!form->chckbxReceita->isChecked());

        digitar(form->mskedtCodigo, QStringLiteral("03000"));
        form->edtNome->setText(QStringLiteral("DESPESAS"));
        form->btbtnIncluir->click();
        QCOMPARE(respostas.texts(), QStringList());
        QCOMPARE(form->result(), int(QDialog::Accepted));
        QCOMPARE(coluna("TIPO_CONTA", "03.000").toString(), QStringLiteral("D"));

        // Loaded: "D" checks Despesa only.
        auto alterar = abrir<TfrmCadastroPlanoConta>(QStringLiteral("Alterar"), id("03.000"));
        QVERIFY(alterar->chckbxDespesa->isChecked());
        QVERIFY(!alterar->chckbxReceita->isChecked());
        clicar(alterar->chckbxReceita);
        alterar->btbtnIncluir->click();
        QCOMPARE(coluna("TIPO_CONTA", "03.000").toString(), QStringLiteral("R"));
    }

    void tipoDeLancamentoNoFormulario()
    {
        qel::msg::ScriptedAnswers respostas;
        auto form = abrir<TfrmCadastroPlanoConta>(QStringLiteral("Incluir"));
        QCOMPARE(form->edtTipoLancamento->maxLength(), 1);
        digitar(form->edtTipoLancamento, QStringLiteral("x"));
        QCOMPARE(form->edtTipoLancamento->text(), QStringLiteral("X"));
        form->edtNome->setFocus();
        QVERIFY(form->edtTipoLancamento->text().isEmpty());
        QCOMPARE(QApplication::focusWidget(), form->edtTipoLancamento);
        QCOMPARE(respostas.texts(), QStringList()); // no message

        form->edtTipoLancamento->clear();
        form->edtNome->setFocus(); // empty: accepted
        QCOMPARE(QApplication::focusWidget(), form->edtNome);
        digitar(form->edtTipoLancamento, QStringLiteral("c"));
        form->edtNome->setFocus();
        QCOMPARE(QApplication::focusWidget(), form->edtNome);
        digitar(form->mskedtCodigo, QStringLiteral("04000"));
        form->edtNome->setText(QStringLiteral("compras"));
        form->chckbxCaixa->setChecked(true);
        form->btbtnIncluir->click();
        QCOMPARE(form->result(), int(QDialog::Accepted));
        QCOMPARE(coluna("TIPO_LANCAMENTO", "04.000").toString(), QStringLiteral("C"));
        QCOMPARE(coluna("DESCRICAO_PLANO", "04.000").toString(), QStringLiteral("COMPRAS"));
        QCOMPARE(coluna("CAIXA", "04.000").toString(), QStringLiteral("S"));

        auto vazio = abrir<TfrmCadastroPlanoConta>(QStringLiteral("Alterar"), id("04.000"));
        QCOMPARE(vazio->edtTipoLancamento->text(), QStringLiteral("C"));
        QVERIFY(vazio->chckbxCaixa->isChecked());
        vazio->edtTipoLancamento->clear();
        vazio->btbtnIncluir->click();
        QCOMPARE(vazio->result(), int(QDialog::Accepted));
        QVERIFY(coluna("TIPO_LANCAMENTO", "04.000").isNull());
        QCOMPARE(respostas.texts(), QStringList());
    }

    void contaMaster()
    {
        qel::msg::ScriptedAnswers respostas;
        PesquisaGravada pesquisa;
        // A master account: no master code, stored as NULL, offered by the search.
        auto mestre = abrir<TfrmCadastroPlanoConta>(QStringLiteral("Incluir"));
        QCOMPARE(mestre->cmbedtCodigoContaMaster->text().trimmed(), QStringLiteral("."));
        digitar(mestre->mskedtCodigo, QStringLiteral("05000"));
        mestre->edtNome->setText(QStringLiteral("DESPESAS FIXAS"));
        mestre->cmbedtCodigoContaMaster->setFocus();
        mestre->edtNome->setFocus(); // leaving a blank master: nothing looked up
        mestre->btbtnIncluir->click();
        QCOMPARE(respostas.texts(), QStringList());
        QVERIFY(coluna("COD_CONTA_MASTER", "05.000").isNull());

        // A sub-account: the master typed, its name shown, the focus to the action.
        auto sub = abrir<TfrmCadastroPlanoConta>(QStringLiteral("Incluir"));
        digitar(sub->mskedtCodigo, QStringLiteral("05001"));
        sub->edtNome->setText(QStringLiteral("ALUGUEL"));
        digitar(sub->cmbedtCodigoContaMaster, QStringLiteral("05000"));
        sub->edtTipoLancamento->setFocus();
        QCOMPARE(sub->EdtNomeContaMaster->text(), QStringLiteral("DESPESAS FIXAS"));
        QCOMPARE(QApplication::focusWidget(), sub->btbtnIncluir);
        sub->btbtnIncluir->click();
        QCOMPARE(respostas.texts(), QStringList());
        QCOMPARE(coluna("COD_CONTA_MASTER", "05.001").toString(), QStringLiteral("05.000"));

        // The search offers masters only, in name order, with the form's columns.
        auto outra = abrir<TfrmCadastroPlanoConta>(QStringLiteral("Incluir"));
        pesquisa.escolha = QStringLiteral("05.000");
        outra->contaMaster->pesquisar();
        QCOMPARE(outra->cmbedtCodigoContaMaster->text(), QStringLiteral("05.000"));
        QCOMPARE(pesquisa.perfil.titulo, QStringLiteral("Plano de Contas"));
        QCOMPARE(pesquisa.perfil.where, QStringLiteral(" where COD_CONTA_MASTER is null "));
        QCOMPARE(pesquisa.perfil.orderBy, QStringLiteral(" ORDER BY DESCRICAO_PLANO "));
        QCOMPARE(pesquisa.perfil.campos, QStringLiteral("COD_CONTA,DESCRICAO_PLANO, TIPO_CONTA"));
        QCOMPARE(pesquisa.perfil.titulos, QStringLiteral("Código,Descrição, Tipo"));
        QCOMPARE(pesquisa.perfil.numColunas, 3);
        QCOMPARE(pesquisa.perfil.larguras.mid(0, 3), (QList<int>{100, 400, 100}));
        QCOMPARE(oferecidos(pesquisa.perfil), (QStringList{"05.000", "01.000"}));

        // Loaded: the master's name read by its code.
        auto alterar = abrir<TfrmCadastroPlanoConta>(QStringLiteral("Alterar"), id("05.001"));
        QCOMPARE(alterar->cmbedtCodigoContaMaster->text(), QStringLiteral("05.000"));
        QCOMPARE(alterar->EdtNomeContaMaster->text(), QStringLiteral("DESPESAS FIXAS"));
        QCOMPARE(alterar->mskedtCodigo->text(), QStringLiteral("05.001"));

        // A master that does not exist: said, the focus back on it; the
        // master's own master is not asked for.
        digitar(alterar->cmbedtCodigoContaMaster, QStringLiteral("09999"));
        alterar->edtNome->setFocus();
        QCOMPARE(respostas.texts(), QStringList{kNaoEncontrado});
        QCOMPARE(respostas.shown().constFirst().kind, qel::msg::Kind::Plain);
        QCOMPARE(QApplication::focusWidget(), alterar->cmbedtCodigoContaMaster);
        respostas.clear();
        digitar(alterar->cmbedtCodigoContaMaster, QStringLiteral("01001")); // a sub-account as master: taken
        alterar->edtNome->setFocus();
        QCOMPARE(respostas.texts(), QStringList());
        QCOMPARE(alterar->EdtNomeContaMaster->text(), QStringLiteral("VENDAS A VISTA"));
        alterar->btbtnIncluir->click();
        QCOMPARE(alterar->result(), int(QDialog::Accepted));
        QCOMPARE(coluna("COD_CONTA_MASTER", "05.001").toString(), QStringLiteral("01.001"));
    }

    void codigoEmBrancoNaoGrava()
    {
        qel::msg::ScriptedAnswers respostas;
        const int antes = contar("SELECT COUNT(*) FROM PLANO_CONTA");
        auto form = abrir<TfrmCadastroPlanoConta>(QStringLiteral("Incluir"));
        QCOMPARE(form->mskedtCodigo->text().trimmed(), QStringLiteral("."));
        form->edtNome->setText(QStringLiteral("SEM CODIGO"));
        form->edtNome->setFocus();
        form->btbtnIncluir->click();
        QCOMPARE(QApplication::focusWidget(), form->mskedtCodigo);
        // A code, no description: the focus goes to the code as well.
        digitar(form->mskedtCodigo, QStringLiteral("06000"));
        form->edtNome->clear();
        form->edtNome->setFocus();
        form->btbtnIncluir->click();
        QCOMPARE(QApplication::focusWidget(), form->mskedtCodigo);
        QCOMPARE(respostas.texts(), QStringList());
        QVERIFY(form->isVisible());
        QCOMPARE(contar("SELECT COUNT(*) FROM PLANO_CONTA"), antes);
    }

    void codigoRepetido()
    {
        qel::msg::ScriptedAnswers respostas;
        auto form = abrir<TfrmCadastroPlanoConta>(QStringLiteral("Incluir"));
        digitar(form->mskedtCodigo, QStringLiteral("01001"));
        form->edtNome->setText(QStringLiteral("VENDAS A PRAZO"));
        form->btbtnIncluir->click();
        QCOMPARE(respostas.texts(), QStringList{QStringLiteral("Este registro possui duplicidade no campo COD CONTA")});
        QVERIFY(form->isVisible());
        QCOMPARE(contar("SELECT COUNT(*) FROM PLANO_CONTA WHERE COD_CONTA = '01.001'"), 1);

        respostas.clear();
        form->mskedtCodigo->setText(QString());
        digitar(form->mskedtCodigo, QStringLiteral("01002"));
        form->btbtnIncluir->click();
        QCOMPARE(respostas.texts(), QStringList());
        QCOMPARE(form->result(), int(QDialog::Accepted));
        QCOMPARE(coluna("DESCRICAO_PLANO", "01.002").toString(), QStringLiteral("VENDAS A PRAZO"));
    }

    void contaEmUso_data()
    {
        QTest::addColumn<QString>("operacao");
        QTest::addColumn<QString>("uso");
        QTest::addColumn<QString>("mensagem");
        const QString excluir = QStringLiteral("Este registro não pode ser excluído pois violaria a integridade de ");
        QTest::newRow("delete: used by a cash row")
            << "Excluir" << "INSERT INTO CAIXA (ID_PLANO_CONTA, COD_PAGAMENTO) VALUES (?, 1)" << excluir + "CAIXA";
        QTest::newRow("delete: a master with a sub-account")
            << "Excluir" << "INSERT INTO PLANO_CONTA (COD_CONTA, DESCRICAO_PLANO, COD_CONTA_MASTER) VALUES ('07.001', 'S', '07.000')"
            << excluir + "PLANO CONTA";
        QTest::newRow("delete: used by nothing") << "Excluir" << "" << "";
        QTest::newRow("new code of a master with a sub-account")
            << "Alterar" << "INSERT INTO PLANO_CONTA (COD_CONTA, DESCRICAO_PLANO, COD_CONTA_MASTER) VALUES ('07.001', 'S', '07.000')"
            << "Este registro não pode ser alterado pois violaria a integridade de PLANO CONTA";
        QTest::newRow("new code of an account used by a cash row")
            << "Alterar" << "INSERT INTO CAIXA (ID_PLANO_CONTA, COD_PAGAMENTO) VALUES (?, 1)" << "";
    }
    void contaEmUso()
    {
        QFETCH(QString, operacao);
        QFETCH(QString, uso);
        QFETCH(QString, mensagem);
        run(db(), "INSERT INTO PLANO_CONTA (COD_CONTA, DESCRICAO_PLANO, TIPO_CONTA) VALUES ('07.000', 'MESTRE', 'D')");
        const QString codigo = id(QStringLiteral("07.000"));
        if (uso.contains(QLatin1Char('?')))
            run(db(), uso, {codigo.toInt()});
        else if (!uso.isEmpty())
            run(db(), uso);
        qel::msg::ScriptedAnswers respostas;
        respostas.answerYes();
        testkit::FormDriver driver;
        driver.quando<TfrmCadastroPlanoConta>([&](TfrmCadastroPlanoConta &f) {
            if (operacao == QLatin1String("Alterar")) {
                f.mskedtCodigo->setText(QString());
                digitar(f.mskedtCodigo, QStringLiteral("08000"));
            }
            f.btbtnIncluir->click();
            if (f.isVisible())
                f.reject();
        });
        search::AbrirCadastro(nullptr, QStringLiteral("PLANO_CONTA"), operacao, codigo);
        QVERIFY(driver.cumprido());
        QStringList esperadas;
        if (operacao == QLatin1String("Excluir"))
            esperadas << kConfirma;
        if (!mensagem.isEmpty())
            esperadas << mensagem;
        QCOMPARE(respostas.texts(), esperadas);
        const int ficou = contar("SELECT COUNT(*) FROM PLANO_CONTA WHERE ID_PLANO_CONTA = ? AND COD_CONTA = '07.000'",
                                 {codigo.toInt()});
        QCOMPARE(ficou, mensagem.isEmpty() ? 0 : 1);
    }

    // ---- the controls

    void controles()
    {
        run(db(), "INSERT INTO PLANO_CONTA (COD_CONTA, DESCRICAO_PLANO, COD_CONTA_MASTER, TIPO_CONTA, TIPO_LANCAMENTO, "
                  "CAIXA) VALUES ('01.009', 'TAXAS', '01.000', 'D', 'I', 'N')");
        qel::msg::ScriptedAnswers respostas;
        const QString texto = cadastroteste::dumpOperacoes<TfrmCadastroPlanoConta>(id(QStringLiteral("01.009")));
        QCOMPARE(respostas.texts(), QStringList());
        golden::comparar(texto, QStringLiteral("master/expected/TfrmCadastroPlanoConta.txt"));

        auto form = abrir<TfrmCadastroPlanoConta>(QStringLiteral("Alterar"), id(QStringLiteral("01.009")));
        QCOMPARE(form->EdtNomeContaMaster->text(), QStringLiteral("RECEITAS"));
        testkit::capturar(*form, QStringLiteral("TfrmCadastroPlanoConta"),
                          {form->mskedtCodigo, form->edtNome, form->cmbedtCodigoContaMaster, form->EdtNomeContaMaster,
                           form->chckbxDespesa, form->edtTipoLancamento, form->chckbxCaixa});
    }
};

QTEST_MAIN(TestCadastroPlanoConta)
#include "tst_cadastro_plano_conta.moc"
