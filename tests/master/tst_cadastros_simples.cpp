// The ten simple record forms over a real database, driven as the browser
// and the user drive them: the four operations, a row gone meanwhile, the
// required fields, refusals the user can correct and those he cannot, the
// rows other tables still use, and what each form writes of its own.

#include "../data/ShopSql.h"
#include "CadastroTeste.h"
#include "data/untDados.h"
#include "kit/search/Cadastros.h"
#include "kit/search/PesquisasPadrao.h"
#include "kit/search/untPesquisaPadrao.h"
#include "master/Cadastros.h"
#include "master/untCadastroBanco.h"
#include "master/untCadastroClassFiscal.h"
#include "master/untCadastroFornecedor.h"
#include "master/untCadastroFuncionario.h"
#include "master/untCadastroGrupo.h"
#include "master/untCadastroOperadoraCartao.h"
#include "master/untCadastroPecaAvulsa.h"
#include "master/untCadastroServico.h"
#include "master/untCadastroUnidade.h"
#include "master/untCadastroVeiculoEmpresa.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/widgets/Messages.h"
#include "support/FormDriver.h"
#include "support/LojaTeste.h"
#include "support/TestEnv.h"
#include "support/WidgetDump.h"

#include <QFile>
#include <QHash>
#include <QtTest>

#include <functional>

using cadastroteste::abrir;
using cadastroteste::digitar;
using cadastroteste::dumpOperacoes;
using cadastroteste::limparEDigitar;
using cadastroteste::substituir;
using shopsql::run;
using shopsql::scalar;

namespace {

const QString kAlteradoPorOutro = QStringLiteral("Este registro foi alterado ou excluído por outro usuário");
const QString kExcluidoPorOutro = QStringLiteral("Registro foi excluído por outro usuário");
const QString kFalha = QStringLiteral("Falha na gravação! Verifique se todos os dados estão corretos.");

} // namespace

class TestCadastrosSimples : public QObject {
    Q_OBJECT

    std::unique_ptr<testkit::LojaTeste> m_loja;

    fb::Connection &db() { return m_loja->conexao(); }
    int contar(const QString &sql, const QVariantList &p = {}) { return scalar(db(), sql, p).toInt(); }

private slots:
    void initTestCase()
    {
        m_loja = std::make_unique<testkit::LojaTeste>();
        cadastros::registrarFormularios();
    }
    void cleanupTestCase() { m_loja.reset(); }

    void cadaFormularioSobSuaChave()
    {
        for (const char *chave : {"FORNECEDOR", "UNIDADE", "GRUPO", "CLASSIFICACAO_FISCAL", "BANCO", "FUNCIONARIO",
                                  "OPERADORA", "SERVICO", "PECAAVULSA", "VEICULO_EMPRESA"})
            QVERIFY2(search::cadastroRegistrado(QLatin1String(chave)), chave);
    }

    // ---- the four operations, by the button's caption

    void operacoes_data()
    {
        QTest::addColumn<QString>("operacao");
        QTest::addColumn<QString>("botao");
        QTest::addColumn<bool>("botaoVisivel");
        QTest::addColumn<QString>("efeito");
        QTest::newRow("Incluir") << "Incluir" << "Incluir" << true << "incluido";
        QTest::newRow("Alterar") << "Alterar" << "Alterar" << true << "alterado";
        QTest::newRow("Excluir") << "Excluir" << "Excluir" << true << "excluido";
        QTest::newRow("Consultar") << "Consultar" << "&Confirmar" << false << "nada";
        QTest::newRow("unknown: case matters") << "alterar" << "&Confirmar" << true << "nada";
    }
    void operacoes()
    {
        QFETCH(QString, operacao);
        QFETCH(QString, botao);
        QFETCH(bool, botaoVisivel);
        QFETCH(QString, efeito);
        run(db(), "DELETE FROM OPERADORA");
        run(db(), "DELETE FROM BANCO");
        run(db(), "INSERT INTO BANCO (ID_BANCO, NOME_BANCO, AGENCIA) VALUES (40, 'BANCO ANTIGO', '0001')");
        qel::msg::ScriptedAnswers respostas;
        respostas.answerYes();

        auto form = abrir<TfrmCadastroBanco>(operacao, QStringLiteral("40"));
        QCOMPARE(form->windowTitle(), QStringLiteral("Cadastro de Bancos [%1]").arg(operacao));
        QCOMPARE(form->btbtnIncluir->text(), botao);
        QCOMPARE(form->btbtnIncluir->isVisible(), botaoVisivel);
        QVERIFY(!form->mskedtCodigo); // the bank form shows no key
        if (operacao != QLatin1String("Incluir"))
            QCOMPARE(form->edtNomeBanco->text(), QStringLiteral("BANCO ANTIGO"));
        else
            QVERIFY(form->edtNomeBanco->text().isEmpty());
        form->edtNomeBanco->setText(QStringLiteral("BANCO NOVO"));
        if (botaoVisivel)
            form->btbtnIncluir->click();

        const int antigos = contar("SELECT COUNT(*) FROM BANCO WHERE NOME_BANCO = 'BANCO ANTIGO'");
        const int novos = contar("SELECT COUNT(*) FROM BANCO WHERE NOME_BANCO = 'BANCO NOVO'");
        if (efeito == QLatin1String("incluido")) {
            QCOMPARE(antigos, 1);
            QCOMPARE(novos, 1);
        } else if (efeito == QLatin1String("alterado")) {
            QCOMPARE(contar("SELECT COUNT(*) FROM BANCO"), 1);
            QCOMPARE(novos, 1);
            QCOMPARE(scalar(db(), "SELECT AGENCIA FROM BANCO").toString(), QStringLiteral("0001"));
        } else if (efeito == QLatin1String("excluido")) {
            QCOMPARE(contar("SELECT COUNT(*) FROM BANCO"), 0);
            QCOMPARE(respostas.texts(), QStringList{QStringLiteral("Confirma a exclusão?")});
        } else {
            QCOMPARE(antigos, 1);
            QCOMPARE(novos, 0);
            QVERIFY(form->isVisible());
        }
        if (efeito != QLatin1String("nada"))
            QCOMPARE(form->result(), int(QDialog::Accepted));
    }

    // ---- a row that is not there

    void registroExcluidoDepoisDaLista()
    {
        run(db(), "DELETE FROM OPERADORA");
        run(db(), "DELETE FROM BANCO");
        run(db(), "INSERT INTO BANCO (ID_BANCO, NOME_BANCO) VALUES (7, 'BANCO SUMIDO')");
        qel::msg::ScriptedAnswers respostas;
        testkit::FormDriver driver;
        TfrmPesquisaPadrao browser;
        search::configurarPesquisaPadrao(browser, search::pesquisaPadrao(search::PesquisaPadrao::Bancos));
        QCOMPARE(browser.textoColuna(0), QStringLiteral("7"));
        {
            fb::Connection outra;
            outra.attach(m_loja->parametros());
            run(outra, "DELETE FROM BANCO WHERE ID_BANCO = 7");
            outra.detach();
        }
        browser.ExecutarOperacao(QStringLiteral("Alterar"));
        QCOMPARE(respostas.texts(), QStringList{kExcluidoPorOutro});
        QCOMPARE(respostas.shown().constFirst().kind, qel::msg::Kind::Error);
        QVERIFY(driver.atendidos().isEmpty());
        QVERIFY(driver.inesperados().isEmpty()); // no form was shown
    }

    void chaveVaziaOuInvalida_data()
    {
        QTest::addColumn<QString>("operacao");
        QTest::addColumn<QString>("codigo");
        QTest::newRow("Alterar with an empty key (empty list)") << "Alterar" << "";
        QTest::newRow("Excluir with blanks") << "Excluir" << "  ";
        QTest::newRow("Consultar with a text key") << "Consultar" << "7x";
    }
    void chaveVaziaOuInvalida()
    {
        QFETCH(QString, operacao);
        QFETCH(QString, codigo);
        qel::msg::ScriptedAnswers respostas;
        TfrmCadastroBanco form;
        QVERIFY(form.AbreCadastro(operacao, codigo));
        QVERIFY(!form.deveExibir());
        QCOMPARE(respostas.texts(), QStringList{kExcluidoPorOutro});
    }

    // ---- required fields

    void obrigatorioVazioLevaOFoco()
    {
        const int antes = contar("SELECT COUNT(*) FROM BANCO");
        qel::msg::ScriptedAnswers respostas;
        auto form = abrir<TfrmCadastroBanco>(QStringLiteral("Incluir"));
        form->edtAgencia->setText(QStringLiteral("1234"));
        form->edtGerente->setFocus();
        form->edtNomeBanco->setText(QStringLiteral("   "));
        form->btbtnIncluir->click();
        QCOMPARE(respostas.texts(), QStringList());
        QCOMPARE(QApplication::focusWidget(), form->edtNomeBanco);
        QVERIFY(form->isVisible());
        QCOMPARE(contar("SELECT COUNT(*) FROM BANCO"), antes);
    }

    // The action button has no Alt letter: Enter on it, focused, saves.
    void enterNoBotaoDaAcao()
    {
        qel::msg::ScriptedAnswers respostas;
        auto form = abrir<TfrmCadastroBanco>(QStringLiteral("Incluir"));
        form->edtNomeBanco->setText(QStringLiteral("BANCO DO ENTER"));
        form->edtNomeBanco->setFocus();
        QTest::keyClick(form->edtNomeBanco, Qt::Key_Return);
        QVERIFY(form->isVisible());
        QCOMPARE(contar("SELECT COUNT(*) FROM BANCO WHERE NOME_BANCO = 'BANCO DO ENTER'"), 0);
        form->btbtnIncluir->setFocus();
        QTest::keyClick(form->btbtnIncluir, Qt::Key_Return);
        QCOMPARE(respostas.texts(), QStringList());
        QCOMPARE(form->result(), int(QDialog::Accepted));
        QCOMPARE(contar("SELECT COUNT(*) FROM BANCO WHERE NOME_BANCO = 'BANCO DO ENTER'"), 1);
    }

    void codigoFiscalSoComOPonto()
    {
        const int antes = contar("SELECT COUNT(*) FROM CLASSIFICACAO_FISCAL");
        qel::msg::ScriptedAnswers respostas;
        auto form = abrir<TfrmCadastroClassFiscal>(QStringLiteral("Incluir"));
        form->edtNatureza->setText(QStringLiteral("VENDA"));
        form->edtNatureza->setFocus();
        form->btbtnIncluir->click();
        QCOMPARE(form->mskedtCodigo->text().trimmed(), QStringLiteral("."));
        QCOMPARE(QApplication::focusWidget(), form->mskedtCodigo);
        // A code but no nature: the focus goes to the nature.
        digitar(form->mskedtCodigo, QStringLiteral("5102"));
        form->edtNatureza->setText(QString());
        form->btbtnIncluir->click();
        QCOMPARE(QApplication::focusWidget(), form->edtNatureza);
        QCOMPARE(respostas.texts(), QStringList());
        QCOMPARE(contar("SELECT COUNT(*) FROM CLASSIFICACAO_FISCAL"), antes);

        form->edtNatureza->setText(QStringLiteral("venda de mercadoria"));
        form->btbtnIncluir->click();
        QCOMPARE(form->result(), int(QDialog::Accepted));
        QCOMPARE(scalar(db(), "SELECT NATUREZA FROM CLASSIFICACAO_FISCAL WHERE CODIGO_CLA = '5.102'").toString(),
                 QStringLiteral("VENDA DE MERCADORIA"));
    }

    // The fiscal classes' save catches nothing: an error is the program's
    // general message, shown inside the button's slot (nothing unwinds
    // through Qt's code), and the form stays open with what was typed.
    void codigoFiscalErroGeral()
    {
        const int antes = contar("SELECT COUNT(*) FROM CLASSIFICACAO_FISCAL");
        qel::msg::ScriptedAnswers respostas;
        auto form = abrir<TfrmCadastroClassFiscal>(QStringLiteral("Incluir"));
        digitar(form->mskedtCodigo, QStringLiteral("5103"));
        form->edtNatureza->setMaxLength(100); // beyond its column, so the copy into the row fails
        const QString longa(61, u'A');
        form->edtNatureza->setText(longa);
        form->btbtnIncluir->click();
        QCOMPARE(respostas.texts(),
                 QStringList{QStringLiteral("Erro inesperado\n\nO campo NATUREZA aceita no máximo 60 caracteres.")});
        QVERIFY(form->isVisible());
        QCOMPARE(form->edtNatureza->text(), longa);
        QCOMPARE(contar("SELECT COUNT(*) FROM CLASSIFICACAO_FISCAL"), antes);
    }

    // ---- refusals

    void recusaCorrigivelMantemOFormulario()
    {
        run(db(), "DELETE FROM UNIDADE");
        run(db(), "INSERT INTO UNIDADE (COD_UNIDADE) VALUES ('UN')");
        qel::msg::ScriptedAnswers respostas;
        auto form = abrir<TfrmCadastroUnidade>(QStringLiteral("Incluir"));
        digitar(form->mskedtCodigo, QStringLiteral("un"));
        QCOMPARE(form->mskedtCodigo->text(), QStringLiteral("UN"));
        form->btbtnIncluir->click();
        QCOMPARE(respostas.texts(), QStringList{QStringLiteral("Já existe um registro com esta identificação cadastrado")});
        QVERIFY(form->isVisible());
        QCOMPARE(form->mskedtCodigo->text(), QStringLiteral("UN"));

        respostas.clear();
        limparEDigitar(form->mskedtCodigo, QStringLiteral("UND"));
        form->btbtnIncluir->click();
        QCOMPARE(respostas.texts(), QStringList());
        QCOMPARE(form->result(), int(QDialog::Accepted));
        QCOMPARE(contar("SELECT COUNT(*) FROM UNIDADE WHERE COD_UNIDADE = 'UND'"), 1);
        QCOMPARE(contar("SELECT COUNT(*) FROM UNIDADE"), 2);
    }

    void renomearParaCodigoExistente_data()
    {
        QTest::addColumn<bool>("fiscal");
        QTest::newRow("unit") << false;
        QTest::newRow("fiscal class") << true;
    }
    void renomearParaCodigoExistente()
    {
        QFETCH(bool, fiscal);
        run(db(), "DELETE FROM PRODUTO");
        run(db(), "DELETE FROM ESTOQUE_PRODUTO");
        run(db(), "DELETE FROM UNIDADE");
        run(db(), "DELETE FROM CLASSIFICACAO_FISCAL");
        run(db(), "INSERT INTO UNIDADE (COD_UNIDADE) VALUES ('PC')");
        run(db(), "INSERT INTO UNIDADE (COD_UNIDADE) VALUES ('CX')");
        run(db(), "INSERT INTO CLASSIFICACAO_FISCAL (CODIGO_CLA, NATUREZA) VALUES ('1.102', 'COMPRA')");
        run(db(), "INSERT INTO CLASSIFICACAO_FISCAL (CODIGO_CLA, NATUREZA) VALUES ('2.102', 'VENDA')");
        const QString tabela = fiscal ? QStringLiteral("SELECT COUNT(*) FROM CLASSIFICACAO_FISCAL WHERE CODIGO_CLA = '%1'")
                                      : QStringLiteral("SELECT COUNT(*) FROM UNIDADE WHERE COD_UNIDADE = '%1'");
        const QString original = fiscal ? QStringLiteral("1.102") : QStringLiteral("PC");
        const QString existente = fiscal ? QStringLiteral("2.102") : QStringLiteral("CX");
        const QString livre = fiscal ? QStringLiteral("3.102") : QStringLiteral("PCT");

        qel::msg::ScriptedAnswers respostas;
        std::unique_ptr<cadastro::CadastroBase> form;
        if (fiscal)
            form = abrir<TfrmCadastroClassFiscal>(QStringLiteral("Alterar"), original);
        else
            form = abrir<TfrmCadastroUnidade>(QStringLiteral("Alterar"), original);
        qel::MaskEdit *codigo = form->mskedtCodigo;
        limparEDigitar(codigo, QString(existente).remove(QLatin1Char('.')));
        form->btbtnIncluir->click();
        QCOMPARE(respostas.texts(), QStringList{QStringLiteral("Já existe um registro com esta identificação cadastrado")});
        QVERIFY(form->isVisible());
        QCOMPARE(codigo->text(), existente);
        QCOMPARE(contar(tabela.arg(original)), 1);
        QCOMPARE(contar(tabela.arg(existente)), 1);

        // Corrected as it stands, the same change goes through.
        respostas.clear();
        limparEDigitar(codigo, QString(livre).remove(QLatin1Char('.')));
        form->btbtnIncluir->click();
        QCOMPARE(respostas.texts(), QStringList());
        QCOMPARE(form->result(), int(QDialog::Accepted));
        QCOMPARE(contar(tabela.arg(original)), 0);
        QCOMPARE(contar(tabela.arg(livre)), 1);
    }

    void alteradoPorOutraEstacaoFecha()
    {
        run(db(), "DELETE FROM GRUPO WHERE COD_GRUPO = 3");
        run(db(), "INSERT INTO GRUPO (COD_GRUPO, DESCRICAO, ICMS) VALUES (3, 'FERRAGENS', 18)");
        qel::msg::ScriptedAnswers respostas;
        auto form = abrir<TfrmCadastroGrupo>(QStringLiteral("Alterar"), QStringLiteral("3"));
        QCOMPARE(form->mskedtCodigo->text(), QStringLiteral("3"));
        QCOMPARE(form->crrncyedtIcms->value(), qel::Money::fromWhole(18));
        {
            // The other workstation opened group 3 too, and saved first.
            fb::Connection outra;
            outra.attach(m_loja->parametros());
            ds::ClientDataSet grupo(outra);
            grupo.setSql("select * from GRUPO where COD_GRUPO = 3");
            grupo.open();
            grupo.fieldByName("DESCRICAO").setValue(QStringLiteral("FERRAGENS E TINTAS"));
            QCOMPARE(grupo.applyUpdates(), 0);
            grupo.close();
            outra.detach();
        }
        form->edtDescricao->setText(QStringLiteral("FERRAGENS PESADAS"));
        form->btbtnIncluir->click();
        QCOMPARE(respostas.texts(), QStringList{kAlteradoPorOutro});
        QCOMPARE(form->result(), int(QDialog::Rejected));
        QVERIFY(!form->isVisible());
        QCOMPARE(scalar(db(), "SELECT DESCRICAO FROM GRUPO WHERE COD_GRUPO = 3").toString(),
                 QStringLiteral("FERRAGENS E TINTAS"));
    }

    void ultimaCompraMudadaPorOutroNaoImpede()
    {
        run(db(), "DELETE FROM FORNECEDOR");
        run(db(), "INSERT INTO FORNECEDOR (CODIGO_FOR, NOME_FOR, DTCADA_FOR, ULTCOMP_FOR) "
                  "VALUES (10, 'FORNECEDOR DEZ', '2020-01-02', '2024-03-04')");
        qel::msg::ScriptedAnswers respostas;
        auto form = abrir<TfrmCadastroFornecedor>(QStringLiteral("Alterar"), QStringLiteral("10"));
        QCOMPARE(form->dtedtUltimaCompra->date(), QDate(2024, 3, 4));
        QCOMPARE(form->dtedtDataCadastro->date(), QDate(2020, 1, 2)); // its own date, not today
        run(db(), "UPDATE FORNECEDOR SET ULTCOMP_FOR = '2025-05-06' WHERE CODIGO_FOR = 10"); // a purchase elsewhere
        form->edtRazaoSocial->setText(QStringLiteral("FORNECEDOR DEZ LTDA"));
        form->btbtnIncluir->click();
        QCOMPARE(respostas.texts(), QStringList());
        QCOMPARE(form->result(), int(QDialog::Accepted));
        QCOMPARE(scalar(db(), "SELECT NOME_FOR FROM FORNECEDOR WHERE CODIGO_FOR = 10").toString(),
                 QStringLiteral("FORNECEDOR DEZ LTDA"));
        QCOMPARE(scalar(db(), "SELECT ULTCOMP_FOR FROM FORNECEDOR WHERE CODIGO_FOR = 10").toDate(), QDate(2025, 5, 6));
        QCOMPARE(scalar(db(), "SELECT DTCADA_FOR FROM FORNECEDOR WHERE CODIGO_FOR = 10").toDate(), QDate(2020, 1, 2));
    }

    void valorQueNaoENumeroNaoGrava()
    {
        run(db(), "DELETE FROM GRUPO WHERE DESCRICAO = 'GRUPO ICMS'");
        const int antes = contar("SELECT COUNT(*) FROM GRUPO");
        qel::msg::ScriptedAnswers respostas;
        auto form = abrir<TfrmCadastroGrupo>(QStringLiteral("Incluir"));
        form->edtDescricao->setText(QStringLiteral("GRUPO ICMS"));
        substituir(form->crrncyedtIcms, QStringLiteral("1,2,3"));
        form->btbtnIncluir->click();
        QCOMPARE(respostas.texts(), QStringList{kFalha});
        QCOMPARE(respostas.shown().constFirst().kind, qel::msg::Kind::Plain);
        QCOMPARE(form->cadeia().state(), ds::DataSetState::Insert);
        QVERIFY(form->isVisible());
        QCOMPARE(contar("SELECT COUNT(*) FROM GRUPO"), antes);

        respostas.clear();
        substituir(form->crrncyedtIcms, QStringLiteral("12,5"));
        form->btbtnIncluir->click();
        QCOMPARE(respostas.texts(), QStringList());
        QCOMPARE(contar("SELECT COUNT(*) FROM GRUPO"), antes + 1);
        QCOMPARE(scalar(db(), "SELECT ICMS FROM GRUPO WHERE DESCRICAO = 'GRUPO ICMS'").toDouble(), 12.5);
    }

    // ---- rows other tables use

    void integridade_data()
    {
        QTest::addColumn<QString>("mestre");
        QTest::addColumn<QString>("chave");
        QTest::addColumn<QString>("inserirMestre");
        QTest::addColumn<QString>("inserirUso");
        QTest::addColumn<QString>("tabelaNaMensagem");
        auto linha = [](const char *nome, const char *mestre, const char *chave, const char *inserirMestre,
                        const char *inserirUso, const char *tabela) {
            QTest::newRow(nome) << mestre << chave << inserirMestre << inserirUso << tabela;
        };
        linha("UNIDADE <- PRODUTO.COD_UNIDADE", "UNIDADE", "CX", "INSERT INTO UNIDADE (COD_UNIDADE) VALUES ('CX')",
              "INSERT INTO PRODUTO (ID_PRODUTO, COD_GRUPO, COD_UNIDADE) VALUES ('R1', 1, ?)", "PRODUTO");
        linha("GRUPO <- PRODUTO.COD_GRUPO", "GRUPO", "61", "INSERT INTO GRUPO (COD_GRUPO, DESCRICAO) VALUES (61, 'G')",
              "INSERT INTO PRODUTO (ID_PRODUTO, COD_GRUPO) VALUES ('R1', ?)", "PRODUTO");
        linha("CLASSIFICACAO_FISCAL <- ESTOQUE_PRODUTO.CODIGO_CLA", "CLASSIFICACAO_FISCAL", "5.405",
              "INSERT INTO CLASSIFICACAO_FISCAL (CODIGO_CLA, NATUREZA) VALUES ('5.405', 'N')",
              "INSERT INTO ESTOQUE_PRODUTO (NUM_NOTA, CODIGO_CLA) VALUES ('1', ?)", "ESTOQUE PRODUTO");
        linha("BANCO <- OPERADORA.ID_BANCO", "BANCO", "62", "INSERT INTO BANCO (ID_BANCO, NOME_BANCO) VALUES (62, 'B')",
              "INSERT INTO OPERADORA (NOME_OPERADORA, ID_BANCO) VALUES ('O', ?)", "OPERADORA");
        const char *func = "INSERT INTO FUNCIONARIO (ID_FUNCIONARIO, NOME_FUNCIONARIO) VALUES (63, 'F')";
        linha("FUNCIONARIO <- CLIENTE.ID_FUNCIONARIO", "FUNCIONARIO", "63", func,
              "INSERT INTO CLIENTE (NOME_CLI, ID_FUNCIONARIO) VALUES ('C', ?)", "CLIENTE");
        linha("FUNCIONARIO <- VENDA.ID_FUNCIONARIO", "FUNCIONARIO", "63", func,
              "INSERT INTO VENDA (CODIGO_CLI, ID_USUARIO, COD_PAGAMENTO, ID_FUNCIONARIO) VALUES (1, 1, 1, ?)", "VENDA");
        linha("FUNCIONARIO <- ORDESERV.FUNCIONARIO_LOC", "FUNCIONARIO", "63", func,
              "INSERT INTO ORDESERV (FUNCIONARIO_LOC) VALUES (?)", "ORDESERV");
        linha("FUNCIONARIO <- ITENSERV.FUNCIONARIO", "FUNCIONARIO", "63", func,
              "INSERT INTO ITENSERV (TIPO, PRODUTO, FUNCIONARIO) VALUES ('S', '1', ?)", "ITENSERV");
        linha("OPERADORA <- LANCAMENTO_CARTAO.ID_OPERADORA", "OPERADORA", "64",
              "INSERT INTO OPERADORA (ID_OPERADORA, NOME_OPERADORA, ID_BANCO) VALUES (64, 'O', 1)",
              "INSERT INTO LANCAMENTO_CARTAO (ID_OPERADORA) VALUES (?)", "LANCAMENTO CARTAO");
        const char *serv = "INSERT INTO SERVICO (CODIGO, DESCRICAO) VALUES (65, 'S')";
        linha("SERVICO <- CLIENTE_SERVICO.COD_SERVICO", "SERVICO", "65", serv,
              "INSERT INTO CLIENTE_SERVICO (COD_SERVICO) VALUES (?)", "CLIENTE SERVICO");
        linha("SERVICO <- ITENSERV.ID_SERVICO", "SERVICO", "65", serv,
              "INSERT INTO ITENSERV (TIPO, PRODUTO, ID_SERVICO) VALUES ('S', '1', ?)", "ITENSERV");
        linha("VEICULO_EMPRESA <- ORDESERV.ID_VEICULO_EMPRESA", "VEICULO_EMPRESA", "66",
              "INSERT INTO VEICULO_EMPRESA (CHAVE, DESCRICAO) VALUES (66, 'V')",
              "INSERT INTO ORDESERV (ID_VEICULO_EMPRESA) VALUES (?)", "ORDESERV");
        const char *forn = "INSERT INTO FORNECEDOR (CODIGO_FOR, NOME_FOR) VALUES (67, 'F')";
        linha("FORNECEDOR <- PRODUTO.CODIGO_FOR", "FORNECEDOR", "67", forn,
              "INSERT INTO PRODUTO (ID_PRODUTO, COD_GRUPO, CODIGO_FOR) VALUES ('R1', 1, ?)", "PRODUTO");
        linha("FORNECEDOR <- ESTOQUE_PRODUTO.CODIGO_FOR", "FORNECEDOR", "67", forn,
              "INSERT INTO ESTOQUE_PRODUTO (NUM_NOTA, CODIGO_FOR) VALUES ('1', ?)", "ESTOQUE PRODUTO");
        linha("FORNECEDOR <- CONTA_PAGAR.CODIGO_FOR", "FORNECEDOR", "67", forn,
              "INSERT INTO CONTA_PAGAR (CODIGO_FOR) VALUES (?)", "CONTA PAGAR");
        linha("FORNECEDOR <- ITENSERV.FORNECEDOR", "FORNECEDOR", "67", forn,
              "INSERT INTO ITENSERV (TIPO, PRODUTO, FORNECEDOR) VALUES ('A', '0', ?)", "ITENSERV");
        linha("FORNECEDOR <- ITEM_PEDIDO.ID_FORNECEDOR", "FORNECEDOR", "67", forn,
              "INSERT INTO ITEM_PEDIDO (ID_FORNECEDOR) VALUES (?)", "ITEM PEDIDO");
        linha("PECAAVULSA: used by nothing", "PECAAVULSA", "68",
              "INSERT INTO PECAAVULSA (CODIGO, DESCRICAO) VALUES (68, 'P')", "", "");
    }
    void integridade()
    {
        QFETCH(QString, mestre);
        QFETCH(QString, chave);
        QFETCH(QString, inserirMestre);
        QFETCH(QString, inserirUso);
        QFETCH(QString, tabelaNaMensagem);
        const search::FichaEntidade *ficha = search::fichaDaTabela(mestre);
        QVERIFY(ficha);
        run(db(), QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(mestre, ficha->chave), {chave});
        run(db(), inserirMestre);
        const QString tabelaUso = inserirUso.section(QLatin1Char(' '), 2, 2);
        if (!inserirUso.isEmpty())
            run(db(), inserirUso, {chave});
        const QString contagem = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(mestre, ficha->chave);

        // Through the registry, as the browser opens it.
        auto excluir = [&] {
            testkit::FormDriver driver;
            driver.quando<cadastro::CadastroBase>([](cadastro::CadastroBase &f) { f.btbtnIncluir->click(); });
            search::AbrirCadastro(nullptr, mestre, QStringLiteral("Excluir"), chave);
            QVERIFY(driver.cumprido());
        };
        if (!inserirUso.isEmpty()) {
            qel::msg::ScriptedAnswers respostas;
            respostas.answerYes();
            excluir();
            QCOMPARE(respostas.texts(),
                     (QStringList{QStringLiteral("Confirma a exclusão?"),
                                  QStringLiteral("Este registro não pode ser excluído pois violaria a integridade de ")
                                      + tabelaNaMensagem}));
            QCOMPARE(contar(contagem, {chave}), 1);
            run(db(), QStringLiteral("DELETE FROM %1").arg(tabelaUso));
        }
        // No longer used: deleted.
        qel::msg::ScriptedAnswers respostas;
        respostas.answerYes();
        excluir();
        QCOMPARE(respostas.texts(), QStringList{QStringLiteral("Confirma a exclusão?")});
        QCOMPARE(contar(contagem, {chave}), 0);
    }

    void naoNaConfirmacaoNadaMuda()
    {
        run(db(), "DELETE FROM SERVICO");
        run(db(), "INSERT INTO SERVICO (CODIGO, DESCRICAO) VALUES (70, 'TROCA DE OLEO')");
        qel::msg::ScriptedAnswers respostas;
        respostas.answerNo();
        auto form = abrir<TfrmCadastroServico>(QStringLiteral("Excluir"), QStringLiteral("70"));
        form->btbtnIncluir->click();
        QCOMPARE(respostas.texts(), QStringList{QStringLiteral("Confirma a exclusão?")});
        QVERIFY(form->isVisible());
        QCOMPARE(form->edtDescricao->text(), QStringLiteral("TROCA DE OLEO"));
        QCOMPARE(contar("SELECT COUNT(*) FROM SERVICO WHERE CODIGO = 70"), 1);
    }

    void codigoEmUsoNaoMuda_data()
    {
        QTest::addColumn<bool>("fiscal");
        QTest::addColumn<bool>("emUso");
        QTest::newRow("unit used by a product") << false << true;
        QTest::newRow("unit nobody uses") << false << false;
        QTest::newRow("fiscal class used by a stock document") << true << true;
    }
    void codigoEmUsoNaoMuda()
    {
        QFETCH(bool, fiscal);
        QFETCH(bool, emUso);
        run(db(), "DELETE FROM PRODUTO");
        run(db(), "DELETE FROM ESTOQUE_PRODUTO");
        run(db(), "DELETE FROM UNIDADE");
        run(db(), "DELETE FROM CLASSIFICACAO_FISCAL");
        run(db(), "INSERT INTO UNIDADE (COD_UNIDADE) VALUES ('PC')");
        run(db(), "INSERT INTO CLASSIFICACAO_FISCAL (CODIGO_CLA, NATUREZA) VALUES ('1.102', 'COMPRA')");
        if (emUso) {
            run(db(), "INSERT INTO PRODUTO (ID_PRODUTO, COD_GRUPO, COD_UNIDADE) VALUES ('P1', 1, 'PC')");
            run(db(), "INSERT INTO ESTOQUE_PRODUTO (NUM_NOTA, CODIGO_CLA) VALUES ('9', '1.102')");
        }
        qel::msg::ScriptedAnswers respostas;
        std::unique_ptr<cadastro::CadastroBase> form;
        if (fiscal) {
            form = abrir<TfrmCadastroClassFiscal>(QStringLiteral("Alterar"), QStringLiteral("1.102"));
            QCOMPARE(form->mskedtCodigo->text(), QStringLiteral("1.102"));
            limparEDigitar(form->mskedtCodigo, QStringLiteral("2102"));
        } else {
            form = abrir<TfrmCadastroUnidade>(QStringLiteral("Alterar"), QStringLiteral("PC"));
            QCOMPARE(form->mskedtCodigo->text(), QStringLiteral("PC"));
            limparEDigitar(form->mskedtCodigo, QStringLiteral("pca"));
        }
        form->btbtnIncluir->click();
        const QString antes = fiscal ? QStringLiteral("SELECT COUNT(*) FROM CLASSIFICACAO_FISCAL WHERE CODIGO_CLA = '1.102'")
                                     : QStringLiteral("SELECT COUNT(*) FROM UNIDADE WHERE COD_UNIDADE = 'PC'");
        const QString depois = fiscal ? QStringLiteral("SELECT COUNT(*) FROM CLASSIFICACAO_FISCAL WHERE CODIGO_CLA = '2.102'")
                                      : QStringLiteral("SELECT COUNT(*) FROM UNIDADE WHERE COD_UNIDADE = 'PCA'");
        if (emUso) {
            QCOMPARE(respostas.texts(),
                     QStringList{QStringLiteral("Este registro não pode ser alterado pois violaria a integridade de ")
                                 + (fiscal ? QStringLiteral("ESTOQUE PRODUTO") : QStringLiteral("PRODUTO"))});
            QVERIFY(form->isVisible()); // the user may put the code back
            QCOMPARE(contar(antes), 1);
            QCOMPARE(contar(depois), 0);
        } else {
            QCOMPARE(respostas.texts(), QStringList());
            QCOMPARE(form->result(), int(QDialog::Accepted));
            QCOMPARE(contar(antes), 0);
            QCOMPARE(contar(depois), 1);
        }
        run(db(), "DELETE FROM PRODUTO");
        run(db(), "DELETE FROM ESTOQUE_PRODUTO");
    }

    // ---- what some forms do of their own

    void horasEmBrancoNaoSaoGravadas()
    {
        run(db(), "DELETE FROM FUNCIONARIO");
        qel::msg::ScriptedAnswers respostas;
        auto novo = abrir<TfrmCadastroFuncionario>(QStringLiteral("Incluir"));
        novo->edtNome->setText(QStringLiteral("JOSÉ VENDEDOR"));
        substituir(novo->crrncyedtComissao, QStringLiteral("2,5"));
        novo->btbtnIncluir->click();
        QCOMPARE(respostas.texts(), QStringList());
        QCOMPARE(contar("SELECT COUNT(*) FROM FUNCIONARIO WHERE HORA_ENTRADA IS NULL AND HORA_INI_INTERVALO IS NULL "
                        "AND HORA_FIM_INTERVALO IS NULL AND HORA_SAIDA IS NULL"),
                 1);
        QCOMPARE(scalar(db(), "SELECT COMISSAO_FUNCIONARIO FROM FUNCIONARIO").toDouble(), 2.5);

        const QString id = scalar(db(), "SELECT ID_FUNCIONARIO FROM FUNCIONARIO").toString();
        run(db(), "UPDATE FUNCIONARIO SET HORA_ENTRADA = '08:00:00', HORA_SAIDA = '17:00:00'");
        auto alterar = abrir<TfrmCadastroFuncionario>(QStringLiteral("Alterar"), id);
        QCOMPARE(alterar->mskedtHoraEntrada->text(), QStringLiteral("08:00:00"));
        QCOMPARE(alterar->mskedtHoraIniIntervalo->text().trimmed(), QStringLiteral(":  :"));
        alterar->mskedtHoraEntrada->setText(QString()); // left blank: the stored hour stays
        digitar(alterar->mskedtHoraSaida, QStringLiteral("180000"));
        digitar(alterar->mskedtHoraIniIntervalo, QStringLiteral("120000"));
        alterar->btbtnIncluir->click();
        QCOMPARE(respostas.texts(), QStringList());
        QCOMPARE(scalar(db(), "SELECT HORA_ENTRADA FROM FUNCIONARIO").toString(), QStringLiteral("08:00:00"));
        QCOMPARE(scalar(db(), "SELECT HORA_SAIDA FROM FUNCIONARIO").toString(), QStringLiteral("18:00:00"));
        QCOMPARE(scalar(db(), "SELECT HORA_INI_INTERVALO FROM FUNCIONARIO").toString(), QStringLiteral("12:00:00"));
        QVERIFY(scalar(db(), "SELECT HORA_FIM_INTERVALO FROM FUNCIONARIO").isNull());
    }

    void bancoDaOperadora()
    {
        run(db(), "DELETE FROM OPERADORA");
        run(db(), "DELETE FROM BANCO");
        run(db(), "INSERT INTO BANCO (ID_BANCO, NOME_BANCO) VALUES (1, 'BANCO UM')");
        run(db(), "INSERT INTO BANCO (ID_BANCO, NOME_BANCO) VALUES (2, 'BANCO DOIS')");
        run(db(), "INSERT INTO OPERADORA (ID_OPERADORA, NOME_OPERADORA, TAXA, PRAZO, ID_BANCO) "
                  "VALUES (5, 'CARTAO CINCO', 3.5, 30, 1)");
        qel::msg::ScriptedAnswers respostas;

        auto form = abrir<TfrmCadastroOperadoraCartao>(QStringLiteral("Alterar"), QStringLiteral("5"));
        QCOMPARE(form->cmbbxBanco->count(), 2);
        QCOMPARE(form->cmbbxBanco->itemText(0), QStringLiteral("BANCO DOIS")); // in name order
        QCOMPARE(form->cmbbxBanco->currentText(), QStringLiteral("BANCO UM"));
        QCOMPARE(form->crrncyedtPrazo->value(), qel::Money::fromWhole(30));
        form->cmbbxBanco->setEditText(QStringLiteral("BANCO QUE NAO HA"));
        form->edtNome->setText(QStringLiteral("CARTAO 5"));
        form->btbtnIncluir->click();
        QCOMPARE(form->result(), int(QDialog::Accepted));
        QCOMPARE(scalar(db(), "SELECT ID_BANCO FROM OPERADORA WHERE ID_OPERADORA = 5").toInt(), 1);
        QCOMPARE(scalar(db(), "SELECT NOME_OPERADORA FROM OPERADORA WHERE ID_OPERADORA = 5").toString(),
                 QStringLiteral("CARTAO 5"));

        form = abrir<TfrmCadastroOperadoraCartao>(QStringLiteral("Alterar"), QStringLiteral("5"));
        form->cmbbxBanco->setCurrentIndex(0);
        form->btbtnIncluir->click();
        QCOMPARE(scalar(db(), "SELECT ID_BANCO FROM OPERADORA WHERE ID_OPERADORA = 5").toInt(), 2);

        // A new operator needs a bank the list knows.
        form = abrir<TfrmCadastroOperadoraCartao>(QStringLiteral("Incluir"));
        form->edtNome->setText(QStringLiteral("CARTAO NOVO"));
        form->cmbbxBanco->setEditText(QStringLiteral("BANCO QUE NAO HA"));
        form->edtNome->setFocus();
        form->btbtnIncluir->click();
        QVERIFY(QApplication::focusWidget() == form->cmbbxBanco
                || QApplication::focusWidget() == form->cmbbxBanco->lineEdit());
        QVERIFY(form->isVisible());
        QCOMPARE(contar("SELECT COUNT(*) FROM OPERADORA"), 1);
        form->cmbbxBanco->setEditText(QStringLiteral("banco um")); // typed: upper case
        substituir(form->crrncyedtTaxa, QStringLiteral("2,75"));
        form->btbtnIncluir->click();
        QCOMPARE(form->result(), int(QDialog::Accepted));
        QCOMPARE(scalar(db(), "SELECT ID_BANCO FROM OPERADORA WHERE NOME_OPERADORA = 'CARTAO NOVO'").toInt(), 1);
        QCOMPARE(scalar(db(), "SELECT TAXA FROM OPERADORA WHERE NOME_OPERADORA = 'CARTAO NOVO'").toDouble(), 2.75);
        QCOMPARE(respostas.texts(), QStringList());
    }

    void novoFornecedor()
    {
        run(db(), "DELETE FROM FORNECEDOR");
        qel::msg::ScriptedAnswers respostas;
        auto form = abrir<TfrmCadastroFornecedor>(QStringLiteral("Incluir"));
        QVERIFY(form->mskedtCodigo->text().isEmpty());
        QCOMPARE(form->dtedtDataCadastro->date(), QDate::currentDate());
        QVERIFY(form->dtedtUltimaCompra->isBlank());
        QCOMPARE(form->cmbbxEstado->currentText(), QStringLiteral("MG"));
        QCOMPARE(form->edtRazaoSocial->maxLength(), 60);
        QCOMPARE(form->edtBairro->maxLength(), 30);
        form->edtRazaoSocial->setText(QStringLiteral("ferragens d'avila"));
        form->edtFantasia->setText(QStringLiteral("D'AVILA 100% FERRO"));
        digitar(form->mskedtCep, QStringLiteral("30140071"));
        QCOMPARE(form->mskedtCep->editText(), QStringLiteral("30140-071"));
        digitar(form->mskedtTelefone, QStringLiteral("3133334444"));
        digitar(form->mskedtCelular, QStringLiteral("31999998888"));
        digitar(form->mskedtCnpj, QStringLiteral("12345678000195"));
        form->mmObservacao->setPlainText(QStringLiteral("Entrega às terças"));
        form->btbtnIncluir->click();
        QCOMPARE(respostas.texts(), QStringList());
        QCOMPARE(form->result(), int(QDialog::Accepted));

        fb::Connection &c = db();
        QCOMPARE(contar("SELECT COUNT(*) FROM FORNECEDOR"), 1);
        const int codigo = scalar(c, "SELECT CODIGO_FOR FROM FORNECEDOR").toInt();
        QCOMPARE(codigo, scalar(c, "SELECT GEN_ID(GEN_FORNECEDOR_ID, 0) FROM RDB$DATABASE").toInt());
        QCOMPARE(scalar(c, "SELECT DTCADA_FOR FROM FORNECEDOR").toDate(), QDate::currentDate());
        QVERIFY(scalar(c, "SELECT ULTCOMP_FOR FROM FORNECEDOR").isNull());
        QCOMPARE(scalar(c, "SELECT CEP_FOR FROM FORNECEDOR").toString(), QStringLiteral("30140071"));
        QCOMPARE(scalar(c, "SELECT TELEFO_FOR FROM FORNECEDOR").toString(), QStringLiteral("(31)3333-4444"));
        QCOMPARE(scalar(c, "SELECT CELULAR_FOR FROM FORNECEDOR").toString(), QStringLiteral("(31)99999-8888"));
        QCOMPARE(scalar(c, "SELECT CGC_FOR FROM FORNECEDOR").toString(), QStringLiteral("12.345.678/0001-95"));
        QVERIFY(scalar(c, "SELECT FAX_FOR FROM FORNECEDOR").isNull()); // a blank mask is no value
        QVERIFY(scalar(c, "SELECT ENDERE_FOR FROM FORNECEDOR").isNull());
        QCOMPARE(scalar(c, "SELECT ESTADO_FOR FROM FORNECEDOR").toString(), QStringLiteral("MG"));
        QCOMPARE(scalar(c, "SELECT NOME_FOR FROM FORNECEDOR").toString(), QStringLiteral("FERRAGENS D'AVILA"));
        QCOMPARE(scalar(c, "SELECT FANTASIA_FOR FROM FORNECEDOR").toString(), QStringLiteral("D'AVILA 100% FERRO"));
        QCOMPARE(scalar(c, "SELECT OBSERVACAO FROM FORNECEDOR").toString(), QStringLiteral("Entrega às terças"));

        // Shown again as stored: the postcode with its hyphen.
        auto consulta = abrir<TfrmCadastroFornecedor>(QStringLiteral("Consultar"), QString::number(codigo));
        QCOMPARE(consulta->mskedtCodigo->text(), QString::number(codigo));
        QCOMPARE(consulta->mskedtCep->editText(), QStringLiteral("30140-071"));
        QCOMPARE(consulta->mskedtTelefone->text(), QStringLiteral("(31)3333-4444"));
        QCOMPARE(consulta->edtFantasia->text(), QStringLiteral("D'AVILA 100% FERRO"));
    }

    void tamanhosDasColunas()
    {
        auto banco = abrir<TfrmCadastroBanco>(QStringLiteral("Incluir"));
        QCOMPARE(banco->edtNomeBanco->maxLength(), 60);
        auto servico = abrir<TfrmCadastroServico>(QStringLiteral("Incluir"));
        QCOMPARE(servico->edtDescricao->maxLength(), 250);
        QCOMPARE(servico->edtReferencia->maxLength(), 50);
        auto grupo = abrir<TfrmCadastroGrupo>(QStringLiteral("Incluir"));
        QCOMPARE(grupo->edtDepartamento->maxLength(), 2);
        auto unidade = abrir<TfrmCadastroUnidade>(QStringLiteral("Incluir"));
        digitar(unidade->mskedtCodigo, QStringLiteral("metro"));
        QCOMPARE(unidade->mskedtCodigo->text(), QStringLiteral("MET"));
    }

    // ---- the controls of each form, per operation

    void controles_data()
    {
        QTest::addColumn<QString>("arquivo");
        QTest::newRow("TfrmCadastroUnidade") << "TfrmCadastroUnidade";
        QTest::newRow("TfrmCadastroGrupo") << "TfrmCadastroGrupo";
        QTest::newRow("TfrmCadastroClassFiscal") << "TfrmCadastroClassFiscal";
        QTest::newRow("TfrmCadastroBanco") << "TfrmCadastroBanco";
        QTest::newRow("TfrmCadastroFuncionario") << "TfrmCadastroFuncionario";
        QTest::newRow("TfrmCadastroOperadoraCartao") << "TfrmCadastroOperadoraCartao";
        QTest::newRow("TfrmCadastroServico") << "TfrmCadastroServico";
        QTest::newRow("TfrmCadastroPecaAvulsa") << "TfrmCadastroPecaAvulsa";
        QTest::newRow("TfrmCadastroVeiculoEmpresa") << "TfrmCadastroVeiculoEmpresa";
        QTest::newRow("TfrmCadastroFornecedor") << "TfrmCadastroFornecedor";
    }
    void controles()
    {
        QFETCH(QString, arquivo);
        static bool semeado = false;
        if (!semeado) {
            run(db(), "DELETE FROM OPERADORA");
            run(db(), "DELETE FROM BANCO");
            run(db(), "DELETE FROM UNIDADE");
            run(db(), "INSERT INTO UNIDADE (COD_UNIDADE) VALUES ('KG')");
            run(db(), "INSERT INTO GRUPO (COD_GRUPO, DESCRICAO) VALUES (90, 'G')");
            run(db(), "INSERT INTO CLASSIFICACAO_FISCAL (CODIGO_CLA, NATUREZA) VALUES ('9.999', 'N')");
            run(db(), "INSERT INTO BANCO (ID_BANCO, NOME_BANCO) VALUES (90, 'B')");
            run(db(), "INSERT INTO FUNCIONARIO (ID_FUNCIONARIO, NOME_FUNCIONARIO) VALUES (90, 'F')");
            run(db(), "INSERT INTO OPERADORA (ID_OPERADORA, NOME_OPERADORA, ID_BANCO) VALUES (90, 'O', 90)");
            run(db(), "INSERT INTO SERVICO (CODIGO, DESCRICAO) VALUES (90, 'S')");
            run(db(), "INSERT INTO PECAAVULSA (CODIGO, DESCRICAO) VALUES (90, 'P')");
            run(db(), "INSERT INTO VEICULO_EMPRESA (CHAVE, DESCRICAO) VALUES (90, 'V')");
            run(db(), "INSERT INTO FORNECEDOR (CODIGO_FOR, NOME_FOR) VALUES (90, 'F')");
            semeado = true;
        }
        qel::msg::ScriptedAnswers respostas;
        const QHash<QString, std::function<QString()>> dumps = {
            {"TfrmCadastroUnidade", [] { return dumpOperacoes<TfrmCadastroUnidade>(QStringLiteral("KG")); }},
            {"TfrmCadastroGrupo", [] { return dumpOperacoes<TfrmCadastroGrupo>(QStringLiteral("90")); }},
            {"TfrmCadastroClassFiscal", [] { return dumpOperacoes<TfrmCadastroClassFiscal>(QStringLiteral("9.999")); }},
            {"TfrmCadastroBanco", [] { return dumpOperacoes<TfrmCadastroBanco>(QStringLiteral("90")); }},
            {"TfrmCadastroFuncionario", [] { return dumpOperacoes<TfrmCadastroFuncionario>(QStringLiteral("90")); }},
            {"TfrmCadastroOperadoraCartao", [] { return dumpOperacoes<TfrmCadastroOperadoraCartao>(QStringLiteral("90")); }},
            {"TfrmCadastroServico", [] { return dumpOperacoes<TfrmCadastroServico>(QStringLiteral("90")); }},
            {"TfrmCadastroPecaAvulsa", [] { return dumpOperacoes<TfrmCadastroPecaAvulsa>(QStringLiteral("90")); }},
            {"TfrmCadastroVeiculoEmpresa", [] { return dumpOperacoes<TfrmCadastroVeiculoEmpresa>(QStringLiteral("90")); }},
            {"TfrmCadastroFornecedor", [] { return dumpOperacoes<TfrmCadastroFornecedor>(QStringLiteral("90")); }},
        };
        QVERIFY(dumps.contains(arquivo));
        const QString texto = dumps.value(arquivo)();
        QCOMPARE(respostas.texts(), QStringList()); // every row was there
        golden::comparar(texto, QStringLiteral("master/expected/%1.txt").arg(arquivo));
    }
};

QTEST_MAIN(TestCadastrosSimples)
#include "tst_cadastros_simples.moc"
