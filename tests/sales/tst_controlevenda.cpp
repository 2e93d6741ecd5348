// The sales counter driven as a salesperson does, over a real database: its
// three states, the settings that hide fields and change formats, starting a
// sale with and without a password, the customer choice, typing and scanning
// products, the search for several matches, the total field, Ctrl+R, the
// re-sort timer, Del and F6, the notices of what comes later, bad input, and
// that nothing reaches the database.

#include "BalcaoTeste.h"
#include "data/untDados.h"
#include "FiguraInteira.h"
#include "kit/acesso/untAcessoSenha.h"
#include "kit/search/untPesquisaRapidaPadrao.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/DataGrid.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/Messages.h"
#include "platform/widgets/SearchEdit.h"
#include "ProdutosVenda.h"
#include "sales/balcao/untControleVenda.h"
#include "sales/balcao/untRemoveItemVenda.h"
#include "sales/balcao/untSelecionaCliente.h"
#include "sales/ServicosVenda.h"
#include "SenhaTeste.h"
#include "support/FormDriver.h"
#include "support/LojaTeste.h"
#include "support/TestEnv.h"
#include "support/WidgetDump.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

using balcaoteste::abrir;
using shopsql::run;
using shopsql::scalar;
using vendas::Money;

namespace {

Money m(double v)
{
    return Money::fromDouble(v);
}

void digitar(QWidget *w, const QString &texto)
{
    w->setFocus();
    QCoreApplication::processEvents();
    QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(w, texto);
}

// Types into a field and leaves it with Tab, as the salesperson does.
void digitarESair(QWidget *w, const QString &texto)
{
    digitar(w, texto);
    QTest::keyClick(w, Qt::Key_Tab);
}

// A modal dialog closed leaves no active window on the offscreen platform;
// a desktop gives the counter back its activation.
void ativar(QWidget &form)
{
    form.activateWindow();
    if (!QTest::qWaitForWindowActive(&form))
        qWarning("the counter is not active");
}

void responderSenha(testkit::FormDriver &driver, const QString &senha)
{
    senhateste::responder(driver, senha);
}

} // namespace

class TestControleVenda : public QObject {
    Q_OBJECT

    std::unique_ptr<testkit::LojaTeste> m_loja;

    fb::Connection &db() { return m_loja->conexao(); }

    void configurar(const QByteArray &conteudo)
    {
        QFile f(m_loja->arquivo(QStringLiteral("Config.ini")));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(conteudo);
    }

    void empresa(const char *clienteInicio, const char *mascara = "N")
    {
        run(db(), "DELETE FROM DADOSEMPRESA");
        run(db(), "INSERT INTO DADOSEMPRESA (FANTASIA, CLIENTE_INICIO_VENDA, SENHA_ALTERA_VENDA, USAR_MASCARA_TEL_CLI) "
                  "VALUES ('LOJA', ?, 'N', ?)",
            {QString::fromLatin1(clienteInicio), QString::fromLatin1(mascara)});
    }

    // "Novo" with MARIA's password.
    void novaVenda(TfrmControleVenda &f, const QString &senha = QStringLiteral("222"))
    {
        testkit::FormDriver driver;
        responderSenha(driver, senha);
        f.btbtnAbrirVenda->click();
        QVERIFY(driver.cumprido());
        QVERIFY(driver.inesperados().isEmpty());
        ativar(f);
    }

    void adicionar(TfrmControleVenda &f, const QString &produto, const QString &quantidade = QStringLiteral("1"))
    {
        digitarESair(f.edtProduto, produto);
        digitarESair(f.crrncedtQuantidade, quantidade);
        f.btbtnAddItem->click();
    }

    QStringList codigosNaGrade(TfrmControleVenda &f)
    {
        QStringList codigos;
        QAbstractItemModel *modelo = f.dbgrdItens->model();
        const ds::ClientDataSet &itens = f.sessao().ClienteItens();
        const int coluna = itens.fieldByName(QStringLiteral("ID_PRODUTO")).index();
        for (int row = 0; row < modelo->rowCount(); ++row)
            codigos << modelo->index(row, coluna).data().toString();
        return codigos;
    }

    // Row counts of every table and the sale generator: what "nothing
    // written" is checked against.
    QStringList retratoDoBanco()
    {
        QStringList retrato;
        fb::Transaction tx(db());
        QStringList tabelas;
        {
            fb::Statement s(tx, "SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS WHERE RDB$SYSTEM_FLAG = 0 "
                                "AND RDB$VIEW_BLR IS NULL ORDER BY 1");
            fb::ResultSet r = s.open(tx);
            while (r.next())
                tabelas << r.value(0).toString();
        }
        for (const QString &t : tabelas) {
            fb::Statement s(tx, QStringLiteral("SELECT COUNT(*) FROM ") + t);
            fb::ResultSet r = s.open(tx);
            r.next();
            retrato << t + u'=' + r.value(0).toString();
        }
        fb::Statement g(tx, "SELECT GEN_ID(GEN_VENDA_ID, 0) FROM RDB$DATABASE");
        fb::ResultSet r = g.open(tx);
        r.next();
        retrato << QStringLiteral("GEN_VENDA_ID=") + r.value(0).toString();
        return retrato;
    }

private slots:
    void initTestCase()
    {
        m_loja = std::make_unique<testkit::LojaTeste>();
        produtosvenda::criar(db());
        run(db(), "INSERT INTO CLIENTE (CODIGO_CLI, NOME_CLI, STATUS_CLI) VALUES (50, 'JOSE DA SILVA', 'S')");
    }

    void init()
    {
        configurar("");
        empresa("N");
        vendas::restaurarServicos();
    }

    void cleanupTestCase() { m_loja.reset(); }

    void tresEstados()
    {
        qel::msg::ScriptedAnswers respostas;
        auto f = abrir();
        testkit::compararComEsperado(*f, QStringLiteral("sales/expected/TfrmControleVenda-ocioso.txt"));
        QCOMPARE(f->focusWidget(), f->btbtnAbrirVenda);
        QVERIFY(f->sessao().NovaVenda);

        novaVenda(*f);
        adicionar(*f, QStringLiteral("9"));
        testkit::compararComEsperado(*f, QStringLiteral("sales/expected/TfrmControleVenda-nova.txt"));
        f->grab().save(QDir(testenv::processTempDir()).filePath(QStringLiteral("TfrmControleVenda.png")));

        // A finished sale as the storing of sales will put it on screen.
        f->sessao().NovaVenda = false;
        f->sessao().Cabecalho.Status = QStringLiteral("FINALIZADO");
        f->sessao().Cabecalho.DataFinalizado = QStringLiteral("02/01/2025");
        f->MostrarVendaGravada();
        testkit::compararComEsperado(*f, QStringLiteral("sales/expected/TfrmControleVenda-finalizada.txt"));
        QVERIFY(respostas.texts().isEmpty());
    }

    void corIlegivelEColunas()
    {
        configurar("[VENDA]\ncor_tela_venda=nada disso\n");
        auto f = abrir();
        QCOMPARE(f->dbgrdItens->palette().color(QPalette::Base), QColor(255, 255, 225)); // the design's light yellow
        // A wider grid shares the difference among its nine columns.
        const int descricao = f->sessao().ClienteItens().fieldByName(QStringLiteral("DESCRICAO_PROD")).index();
        const int antes = f->dbgrdItens->columnWidth(descricao);
        const int largura = f->LarguraGrade;
        f->setWindowState(Qt::WindowNoState);
        f->resize(f->width() + 90, f->height());
        QTRY_VERIFY(f->LarguraGrade != largura);
        QCOMPARE(f->dbgrdItens->columnWidth(descricao) - antes, qRound((f->LarguraGrade - largura) / 9.0));
    }

    void configuracaoEscondeEFormata()
    {
        configurar("[VENDA]\nacrescimo=N\ndesconto=N\nusar_medida=N\nedita_preco=S\n");
        qel::msg::ScriptedAnswers respostas;
        auto f = abrir();
        novaVenda(*f);
        testkit::compararComEsperado(*f, QStringLiteral("sales/expected/TfrmControleVenda-sem-campos.txt"));
        QVERIFY(!f->crrncedtPreco->isReadOnly());
        // With editable prices the product goes to the first price.
        digitarESair(f->edtProduto, QStringLiteral("1"));
        QCOMPARE(f->focusWidget(), f->crrncedtPreco);
        f->close();

        configurar("[ORCAMENTO]\ndescontoporcentagem=N\nacrescimoporcentagem=s\n[VENDA]\ncor_tela_venda=clRed\n");
        auto g = abrir();
        QCOMPARE(g->dbgrdItens->palette().color(QPalette::Base), QColor(255, 0, 0));
        QCOMPARE(g->crrncedtDesconto->text(), QStringLiteral("R$ 0,00"));
        QCOMPARE(g->crrncedtAcrescimo->text(), QStringLiteral("% 0,00"));
        QCOMPARE(g->crrncedtTotalItem->text(), QStringLiteral("R$ 0,00"));
        novaVenda(*g);
        QCOMPARE(g->crrncedtQuantidade->text(), QStringLiteral("1,000"));
        QCOMPARE(g->crrncedtValorTotal->text(), QStringLiteral("R$ 0,00"));
        QCOMPARE(g->crrncedtQtdItens->text(), QStringLiteral("0"));
        QCOMPARE(g->edtNumeroVenda->text(),
                 QString::number(scalar(db(), "SELECT GEN_ID(GEN_VENDA_ID, 0) + 1 FROM RDB$DATABASE").toLongLong()));
        QCOMPARE(g->mskedtDataVenda->text(), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
        QVERIFY(respostas.texts().isEmpty());
    }

    void senhaRecusadaFicaOcioso()
    {
        auto f = abrir();
        novaVenda(*f, QString());
        QVERIFY(f->btbtnAbrirVenda->isEnabled());
        QVERIFY(!f->pnlItemInferior->isEnabled());
        QCOMPARE(f->edtNumeroVenda->text(), QString());
        QCOMPARE(f->sessao().IdUsuarioVenda, 0);
        QVERIFY(!f->Timer1->isActive());
    }

    void escolhaDoClienteSoComSenha()
    {
        empresa("S");
        auto f = abrir();
        {
            testkit::FormDriver driver;
            responderSenha(driver, QStringLiteral("222"));
            driver.quando<TfrmSelecionaCliente>([](TfrmSelecionaCliente &d) {
                d.cmbedtCodigoCliente->setText(QStringLiteral("50"));
                d.cmbedtCodigoClienteExit();
                d.btbtnSelecionar->click();
            });
            f->btbtnAbrirVenda->click();
            QVERIFY(driver.cumprido());
            ativar(*f);
        }
        QCOMPARE(f->sessao().CodigoCliente, QStringLiteral("50"));
        QCOMPARE(f->edtNomeCliente->text(), QStringLiteral("JOSE DA SILVA"));
        QCOMPARE(f->lbFuncionario->text(), QStringLiteral("MARIA"));
        QCOMPARE(f->lblFuncionarioAltera->text(), QStringLiteral("MARIA"));
        QCOMPARE(f->focusWidget(), f->edtProduto);

        // The reset clears the customer, so the next sale does not inherit it.
        f->btbtnCancelaVenda->click();
        QCOMPARE(f->sessao().CodigoCliente, QString());
        QCOMPARE(f->edtNomeCliente->text(), QString());
        QVERIFY(f->btbtnAbrirVenda->isEnabled());

        // Esc does not leave the choice: the sale starts only with a customer.
        {
            testkit::FormDriver driver;
            responderSenha(driver, QStringLiteral("111"));
            bool ficouAberta = false;
            driver.quando<TfrmSelecionaCliente>([&](TfrmSelecionaCliente &d) {
                QTest::keyClick(&d, Qt::Key_Escape);
                ficouAberta = d.isVisible();
                d.cmbedtCodigoCliente->setText(QStringLiteral("50"));
                d.cmbedtCodigoClienteExit();
                d.btbtnSelecionar->click();
            });
            f->btbtnAbrirVenda->click();
            QVERIFY(driver.cumprido());
            QVERIFY(ficouAberta);
            ativar(*f);
        }
        QCOMPARE(f->sessao().CodigoCliente, QStringLiteral("50"));
        QCOMPARE(f->lbFuncionario->text(), QStringLiteral("ADMIN"));
        QVERIFY(f->btbtnCancelaVenda->isEnabled());
        f->btbtnCancelaVenda->click();

        // A quick sale asks neither password nor customer: the logged-in user creates it.
        configurar("[VENDA]\nvenda_rapida=S\n");
        auto g = abrir();
        testkit::FormDriver driver;
        g->btbtnAbrirVenda->click();
        QTest::qWait(20);
        QVERIFY(driver.inesperados().isEmpty());
        QCOMPARE(g->lbFuncionario->text(), QStringLiteral("ADMIN"));
        QCOMPARE(g->sessao().IdUsuarioVenda, 1);
        QVERIFY(!g->btbtnImprimir->isEnabled());
        QVERIFY(g->Timer1->isActive());
    }

    void semEscolhaSemAConfiguracao()
    {
        auto f = abrir();
        testkit::FormDriver driver;
        responderSenha(driver, QStringLiteral("222"));
        f->btbtnAbrirVenda->click();
        QTest::qWait(20);
        QVERIFY(driver.cumprido());
        ativar(*f);
        QCOMPARE(driver.atendidos(), QStringList{"TfrmAcessoSenha"});
        QVERIFY(driver.inesperados().isEmpty());
    }

    void itemPeloTeclado()
    {
        qel::msg::ScriptedAnswers respostas;
        auto f = abrir();
        novaVenda(*f);
        digitarESair(f->edtProduto, QStringLiteral("REF-1"));
        QCOMPARE(f->edtProduto->text(), QStringLiteral("1"));
        QCOMPARE(f->edtReferencia->text(), QStringLiteral("REF-1"));
        QCOMPARE(f->mmDescricao->toPlainText(), QStringLiteral("PARAFUSO SEXTAVADO ACO INOX 3/8 X 2 POLEGADAS"));
        QCOMPARE(f->mmComplemento->toPlainText(), QStringLiteral("obs 1"));
        QCOMPARE(f->EdQtdeDisponivel->text(), QStringLiteral("3,000"));
        QCOMPARE(f->crrncedtPreco->text(), QStringLiteral("50,00"));
        QCOMPARE(f->crrncedtPreco1->text(), QStringLiteral("60,00"));
        QCOMPARE(f->focusWidget(), f->crrncedtQuantidade); // the price is read-only

        digitarESair(f->crrncedtQuantidade, QStringLiteral("2"));
        QCOMPARE(f->crrncedtTotalItem->text(), QStringLiteral("R$ 100,00"));
        digitarESair(f->crrncedtDesconto, QStringLiteral("10"));
        QCOMPARE(f->crrncedtPreco->text(), QStringLiteral("45,00"));
        QCOMPARE(f->crrncedtTotalItem->text(), QStringLiteral("R$ 90,00"));
        // A discount above the product's maximum keeps the focus and changes nothing.
        digitarESair(f->crrncedtDesconto, QStringLiteral("11"));
        QCOMPARE(f->focusWidget(), f->crrncedtDesconto);
        QCOMPARE(f->crrncedtTotalItem->text(), QStringLiteral("R$ 90,00"));
        digitarESair(f->crrncedtDesconto, QStringLiteral("10"));
        QCOMPARE(f->crrncedtPreco->text(), QStringLiteral("45,00"));

        f->btbtnAddItem->click();
        QCOMPARE(f->sessao().ClienteItens().recordCount(), 1);
        QCOMPARE(f->crrncedtValorTotal->text(), QStringLiteral("R$ 90,00"));
        QCOMPARE(f->crrncedtQtdItens->text(), QStringLiteral("2"));
        QVERIFY(f->btbtnFecharVenda->isEnabled());
        QVERIFY(f->btbtnExcluirItem->isEnabled());
        QCOMPARE(f->focusWidget(), f->edtProduto);
        QCOMPARE(f->edtProduto->text(), QString());
        QCOMPARE(f->crrncedtQuantidade->text(), QStringLiteral("1,000"));
        QCOMPARE(f->crrncedtDesconto->text(), QStringLiteral("% 0,00"));
        QVERIFY(f->chckbxPreco1->isChecked());
        QVERIFY(!f->chckbxPreco2->isChecked());
        const QModelIndex celula = f->dbgrdItens->model()->index(
            0, f->sessao().ClienteItens().fieldByName(QStringLiteral("TOTAL_UNITARIO")).index());
        QCOMPARE(celula.data().toString(), QStringLiteral("90,00"));

        // The add without a product says so.
        f->btbtnAddItem->click();
        QCOMPARE(respostas.texts(), QStringList{"Informe os dados corretamente! Tecle <ENTER>."});
        QCOMPARE(f->focusWidget(), f->edtProduto);
    }

    void precoDoisEDesconto()
    {
        qel::msg::ScriptedAnswers respostas;
        auto f = abrir();
        novaVenda(*f);
        digitarESair(f->edtProduto, QStringLiteral("1"));
        digitarESair(f->crrncedtQuantidade, QStringLiteral("2"));
        digitarESair(f->crrncedtDesconto, QStringLiteral("10"));
        // Choosing price 2 and back takes the discount from each base again.
        f->chckbxPreco1->setFocus();
        QTest::keyClick(f->chckbxPreco1, Qt::Key_Space);
        QCOMPARE(f->focusWidget(), f->chckbxPreco2); // the price fields are no tab stops
        QVERIFY(f->chckbxPreco2->isChecked());
        QCOMPARE(f->crrncedtPreco1->text(), QStringLiteral("54,00"));
        QCOMPARE(f->crrncedtPreco->text(), QStringLiteral("50,00"));
        QCOMPARE(f->crrncedtTotalItem->text(), QStringLiteral("R$ 108,00"));
        f->chckbxPreco2->setFocus();
        QTest::keyClick(f->chckbxPreco2, Qt::Key_Space);
        QVERIFY(f->chckbxPreco1->isChecked());
        QCOMPARE(f->crrncedtPreco->text(), QStringLiteral("45,00"));
        QCOMPARE(f->crrncedtTotalItem->text(), QStringLiteral("R$ 90,00"));
        QVERIFY(respostas.texts().isEmpty());
    }

    void leitorNaVendaRapida()
    {
        configurar("[VENDA]\nvenda_rapida=S\nvenda_rapida_leitor=S\nbloqueia_estoque=S\n");
        qel::msg::ScriptedAnswers respostas;
        auto f = abrir();
        f->btbtnAbrirVenda->click();
        digitarESair(f->edtProduto, QStringLiteral("7891000000012"));
        QCOMPARE(f->sessao().ClienteItens().recordCount(), 1);
        QCOMPARE(f->crrncedtValorTotal->text(), QStringLiteral("R$ 50,00"));
        QCOMPARE(f->focusWidget(), f->edtProduto);
        QVERIFY(respostas.texts().isEmpty());

        // A rescan asks; Yes raises the quantity (no stock rules in a quick sale).
        respostas.answerYes();
        digitarESair(f->edtProduto, QStringLiteral("7891000000012"));
        QCOMPARE(respostas.texts(), QStringList{"Produto já lançado na venda, deseja adicionar?"});
        ds::ClientDataSet &itens = f->sessao().ClienteItens();
        QCOMPARE(itens.recordCount(), 1);
        QCOMPARE(itens.fieldByName(QStringLiteral("QUANTIDADE")).asMoney(), m(2));
        QCOMPARE(itens.fieldByName(QStringLiteral("VALOR_UNITARIO")).asMoney(), m(50));
        QCOMPARE(f->crrncedtValorTotal->text(), QStringLiteral("R$ 100,00"));

        // One product by description is filled, not added.
        respostas.clear();
        digitarESair(f->edtProduto, QStringLiteral("ALICATE"));
        QCOMPARE(itens.recordCount(), 1);
        QCOMPARE(f->edtProduto->text(), QStringLiteral("9"));
        QCOMPARE(f->focusWidget(), f->crrncedtQuantidade);
        // Leaving the quantity in a quick sale goes to the add button.
        digitarESair(f->crrncedtQuantidade, QStringLiteral("20"));
        QCOMPARE(f->focusWidget(), f->btbtnAddItem);
        QTest::keyClick(f->btbtnAddItem, Qt::Key_Return);
        QCOMPARE(itens.recordCount(), 2);
        QVERIFY(respostas.texts().isEmpty());
    }

    void variosPorDescricaoAbremAPesquisa()
    {
        qel::msg::ScriptedAnswers respostas;
        auto f = abrir();
        novaVenda(*f);
        QString textoPesquisa;
        QString titulo;
        {
            testkit::FormDriver driver;
            driver.quando<TfrmPesquisaRapidaPadrao>([&](TfrmPesquisaRapidaPadrao &p) {
                titulo = p.windowTitle();
                textoPesquisa = p.findChild<QLineEdit *>(QStringLiteral("edtTextoPesquisa"))->text();
                p.RetornoCodigo = QStringLiteral("8");
                p.accept();
            });
            digitarESair(f->edtProduto, QStringLiteral("CHAVE"));
            QTRY_VERIFY(driver.cumprido());
            ativar(*f);
        }
        QCOMPARE(titulo, QStringLiteral("Pesquisa rápida de Produtos"));
        QCOMPARE(textoPesquisa, QStringLiteral("CHAVE"));
        QCOMPARE(f->edtProduto->text(), QStringLiteral("8"));
        QCOMPARE(f->focusWidget(), f->edtProduto);
        // Leaving the field looks the chosen code up.
        QTest::keyClick(f->edtProduto, Qt::Key_Tab);
        QCOMPARE(f->mmDescricao->toPlainText(), QStringLiteral("CHAVE PHILIPS"));

        // Not found.
        digitarESair(f->edtProduto, QStringLiteral("NADA DISSO"));
        QCOMPARE(f->mmDescricao->toPlainText(), QStringLiteral("< PRODUTO NÃO ENCONTRADO >"));
        QCOMPARE(f->edtProduto->text(), QString());
        QCOMPARE(f->focusWidget(), f->edtProduto);
        QVERIFY(respostas.texts().isEmpty());

        // F2 works with whatever was typed.
        testkit::FormDriver f2;
        f2.quando<TfrmPesquisaRapidaPadrao>([&](TfrmPesquisaRapidaPadrao &p) {
            textoPesquisa = p.findChild<QLineEdit *>(QStringLiteral("edtTextoPesquisa"))->text();
            p.reject();
        });
        digitar(f->edtProduto, QStringLiteral("TINTA"));
        QTest::keyClick(f->edtProduto, Qt::Key_F2);
        QVERIFY(f2.cumprido());
        ativar(*f);
        QCOMPARE(textoPesquisa, QStringLiteral("TINTA"));
        QCOMPARE(f->edtProduto->text(), QString()); // nothing chosen
    }

    void enterNoCodigoDeBarras()
    {
        auto f = abrir();
        novaVenda(*f);
        digitar(f->edtProduto, QStringLiteral("PARAFUSO SEX"));
        QTest::keyClick(f->edtProduto, Qt::Key_Return);
        QCOMPARE(f->focusWidget(), f->crrncedtQuantidade); // 12 characters move on
        digitar(f->edtProduto, QStringLiteral("7891000000012"));
        QTest::keyClick(f->edtProduto, Qt::Key_Return);
        QCOMPARE(f->focusWidget(), f->edtProduto);
        QCOMPARE(f->edtProduto->maxLength(), 60);
    }

    void estoqueNoBalcao()
    {
        configurar("[VENDA]\nbloqueia_estoque=S\n");
        qel::msg::ScriptedAnswers respostas;
        auto f = abrir();
        novaVenda(*f);
        digitarESair(f->edtProduto, QStringLiteral("1"));
        digitarESair(f->crrncedtQuantidade, QStringLiteral("5"));
        QCOMPARE(respostas.texts(),
                 QStringList{"Quantidade maior do que a disponível no estoque! Tecle <ENTER>."});
        QCOMPARE(f->crrncedtQuantidade->text(), QStringLiteral("1,000"));
        QCOMPARE(f->focusWidget(), f->crrncedtQuantidade);
        f->close();

        configurar("[VENDA]\navisa_estoque_negativo=S\n");
        respostas.clear();
        respostas.answerYes();
        auto g = abrir();
        novaVenda(*g);
        digitarESair(g->edtProduto, QStringLiteral("1"));
        digitarESair(g->crrncedtQuantidade, QStringLiteral("5"));
        QCOMPARE(respostas.texts(), QStringList{"Quantidade maior do que a disponível no estoque! Continuar?"});
        QCOMPARE(g->crrncedtQuantidade->text(), QStringLiteral("5,000"));
        QCOMPARE(g->crrncedtTotalItem->text(), QStringLiteral("R$ 250,00"));
        g->btbtnAddItem->click();
        QCOMPARE(g->sessao().ClienteItens().recordCount(), 1);
        QCOMPARE(respostas.texts().size(), 1); // the add does not ask again
    }

    void totalComAcrescimoMantemAQuantidade()
    {
        configurar("[ORCAMENTO]\nacrescimoporcentagem=N\n");
        qel::msg::ScriptedAnswers respostas;
        auto f = abrir();
        novaVenda(*f);
        digitarESair(f->edtProduto, QStringLiteral("1"));
        digitarESair(f->crrncedtQuantidade, QStringLiteral("2"));
        digitarESair(f->crrncedtAcrescimo, QStringLiteral("5"));
        QCOMPARE(f->crrncedtTotalItem->text(), QStringLiteral("R$ 110,00"));
        QCOMPARE(f->crrncedtPreco->text(), QStringLiteral("50,00"));
        // A click into the total and out again.
        QTest::mouseClick(f->crrncedtTotalItem, Qt::LeftButton);
        QCOMPARE(f->focusWidget(), f->crrncedtTotalItem);
        QTest::mouseClick(f->crrncedtQuantidade, Qt::LeftButton);
        QCOMPARE(f->crrncedtQuantidade->value(), m(2));
        f->btbtnAddItem->click();
        ds::ClientDataSet &itens = f->sessao().ClienteItens();
        QCOMPARE(itens.fieldByName(QStringLiteral("VALOR_UNITARIO")).asMoney(), m(50));
        QCOMPARE(itens.fieldByName(QStringLiteral("ACRESCIMO_UNITARIO")).asMoney(), m(5));
        QCOMPARE(itens.fieldByName(QStringLiteral("TOTAL_UNITARIO")).asMoney(), m(110));
        // The surcharge stays for the next line.
        QCOMPARE(f->crrncedtAcrescimo->text(), QStringLiteral("R$ 5,00"));
        QVERIFY(respostas.texts().isEmpty());
    }

    void medidas()
    {
        qel::msg::ScriptedAnswers respostas;
        auto f = abrir();
        novaVenda(*f);
        digitarESair(f->edtProduto, QStringLiteral("2"));
        digitarESair(f->crrncedtMedida1, QStringLiteral("1,5"));
        digitarESair(f->crrncedtMedida2, QStringLiteral("2"));
        QCOMPARE(f->crrncedtQuantidade->text(), QStringLiteral("3,000"));
        f->btbtnAddItem->click();
        QCOMPARE(f->sessao().ClienteItens().fieldByName(QStringLiteral("DESCRICAO_PROD")).asString(),
                 QStringLiteral("VIDRO TEMPERADO INCOLOR 8MM 1,50 X 2,00"));
        QCOMPARE(f->crrncedtValorTotal->text(), QStringLiteral("R$ 120,00"));
        // Measures keep their values for the next line.
        QCOMPARE(f->crrncedtMedida1->text(), QStringLiteral("1,50"));
        QVERIFY(respostas.texts().isEmpty());
    }

    void ctrlRETimer()
    {
        qel::msg::ScriptedAnswers respostas;
        auto f = abrir();
        novaVenda(*f);
        adicionar(*f, QStringLiteral("9"));
        adicionar(*f, QStringLiteral("10"));
        adicionar(*f, QStringLiteral("2"));
        QCOMPARE(codigosNaGrade(*f), (QStringList{"9", "10", "2"}));

        const int tipo = f->sessao().ClienteItens().fieldByName(QStringLiteral("TIPO")).index();
        auto cor = [&](int row) {
            return f->dbgrdItens->model()->index(row, tipo).data(Qt::ForegroundRole).value<QColor>();
        };
        QCOMPARE(cor(0), QColor(Qt::black));
        QTest::keyClick(f->edtProduto, Qt::Key_R, Qt::ControlModifier);
        QCOMPARE(cor(0), QColor(Qt::red));
        QCOMPARE(cor(2), QColor(Qt::red));
        QTest::keyClick(f->edtProduto, Qt::Key_R, Qt::ControlModifier);
        QCOMPARE(cor(0), QColor(Qt::black));
        QCOMPARE(f->sessao().ClienteItens().valueAt(1, tipo).toString(), QStringLiteral("N"));

        // A title click orders until the next tick, which orders by code as text.
        const int descricao = f->sessao().ClienteItens().fieldByName(QStringLiteral("DESCRICAO_PROD")).index();
        f->dbgrdItens->clickTitle(descricao);
        QCOMPARE(codigosNaGrade(*f), (QStringList{"9", "10", "2"})); // ALICATE, ARRUELA, VIDRO
        f->dbgrdItens->clickTitle(descricao);
        QCOMPARE(codigosNaGrade(*f), (QStringList{"2", "10", "9"}));
        QTRY_COMPARE_WITH_TIMEOUT(codigosNaGrade(*f), (QStringList{"10", "2", "9"}), 2000);
        QVERIFY(respostas.texts().isEmpty());
    }

    void excluirComDelEF6()
    {
        qel::msg::ScriptedAnswers respostas;
        auto f = abrir();
        novaVenda(*f);
        adicionar(*f, QStringLiteral("9"));
        adicionar(*f, QStringLiteral("2"), QStringLiteral("3"));
        adicionar(*f, QStringLiteral("12"));
        QCOMPARE(f->sessao().ClienteItens().recordCount(), 3);

        // F7 goes to the grid, Del deletes the current line of a new sale at once.
        QTest::keyClick(f->edtProduto, Qt::Key_F7);
        QCOMPARE(f->focusWidget(), f->dbgrdItens);
        f->dbgrdItens->setCurrentRow(0);
        QTest::keyClick(f->dbgrdItens, Qt::Key_Delete, Qt::ControlModifier); // swallowed
        QCOMPARE(f->sessao().ClienteItens().recordCount(), 3);
        QTest::keyClick(f->dbgrdItens, Qt::Key_Delete);
        QCOMPARE(f->sessao().ClienteItens().recordCount(), 2);
        QCOMPARE(f->focusWidget(), f->edtProduto);
        QCOMPARE(f->crrncedtValorTotal->text(), QStringLiteral("R$ 132,00"));

        // F6: scanning the single item deletes it, part of the three goes by "Remover".
        {
            testkit::FormDriver driver;
            // The counter's totals follow each removal, before the dialog closes.
            driver.quando<TfrmRemoveItemVenda>([&f](TfrmRemoveItemVenda &d) {
                digitarESair(d.edtProduto, QStringLiteral("12"));
                QCOMPARE(f->crrncedtValorTotal->text(), QStringLiteral("R$ 120,00"));
                QCOMPARE(f->crrncedtQtdItens->text(), QStringLiteral("3"));
                digitarESair(d.edtProduto, QStringLiteral("7891000000029"));
                QVERIFY(d.ItemLocalizado);
                digitar(d.crrncedtQuantidade, QStringLiteral("1"));
                d.btbtnRemover->click();
                QCOMPARE(f->crrncedtValorTotal->text(), QStringLiteral("R$ 80,00"));
                QCOMPARE(f->crrncedtQtdItens->text(), QStringLiteral("2"));
                QTest::keyClick(&d, Qt::Key_Escape);
            });
            QTest::keyClick(f->edtProduto, Qt::Key_F6);
            QVERIFY(driver.cumprido());
            ativar(*f);
        }
        QCOMPARE(f->sessao().ClienteItens().recordCount(), 1);
        QCOMPARE(f->sessao().ClienteItens().fieldByName(QStringLiteral("QUANTIDADE")).asMoney(), m(2));
        QCOMPARE(f->crrncedtValorTotal->text(), QStringLiteral("R$ 80,00"));
        QVERIFY(f->btbtnFecharVenda->isEnabled());

        // On a stored sale Del asks a password; a refusal keeps the line.
        f->sessao().NovaVenda = false;
        {
            testkit::FormDriver senha;
            responderSenha(senha, QString());
            f->dbgrdItens->setFocus();
            QTest::keyClick(f->dbgrdItens, Qt::Key_Delete);
            QVERIFY(senha.cumprido());
            ativar(*f);
        }
        QCOMPARE(f->sessao().ClienteItens().recordCount(), 1);
        testkit::FormDriver senhaBoa;
        responderSenha(senhaBoa, QStringLiteral("111"));
        f->dbgrdItens->setFocus();
        QTest::keyClick(f->dbgrdItens, Qt::Key_Delete);
        QVERIFY(senhaBoa.cumprido());
        ativar(*f);
        QCOMPARE(f->sessao().ClienteItens().recordCount(), 0);
        QVERIFY(!f->btbtnFecharVenda->isEnabled());
        QVERIFY(respostas.texts().isEmpty());
    }

    // Quantities, lines and sale totals beyond what the program keeps are
    // refused with the message, nothing added; a figure within it is shown whole.
    void valoresForaDoLimite_data()
    {
        QTest::addColumn<QStringList>("quantidades"); // of products 1 (50,00) and 2 (40,00)
        QTest::addColumn<int>("linhas");
        QTest::addColumn<QString>("total");
        QTest::addColumn<bool>("recusado");
        QTest::newRow("quantity the edit cannot keep")
            << QStringList{"99999999999999999"} << 0 << QString("R$ 0,00") << true;
        QTest::newRow("quantity times price beyond")
            << QStringList{"30000000000000"} << 0 << QString("R$ 0,00") << true;
        QTest::newRow("sale total beyond") << QStringList{"10000000000", "11000000000"} << 1
                                           << QString("R$ 500.000.000.000,00") << true;
        QTest::newRow("large sale kept whole") << QStringList{"149000000", "1"} << 2
                                               << QString("R$ 7.450.000.040,00") << false;
    }

    void valoresForaDoLimite()
    {
        QFETCH(QStringList, quantidades);
        QFETCH(int, linhas);
        QFETCH(QString, total);
        QFETCH(bool, recusado);
        qel::msg::ScriptedAnswers respostas;
        auto f = abrir();
        f->resize(1024, 768);
        novaVenda(*f);
        for (int i = 0; i < quantidades.size(); ++i) {
            adicionar(*f, QString::number(i + 1), quantidades.at(i));
            if (f->sessao().ClienteItens().recordCount() == i)
                break;
        }
        QStringList distintas = respostas.texts();
        distintas.removeDuplicates();
        QCOMPARE(distintas, recusado ? QStringList{"Valor muito grande! Informe corretamente."} : QStringList{});
        QCOMPARE(f->sessao().ClienteItens().recordCount(), linhas);
        QCOMPARE(f->crrncedtValorTotal->text(), total);
        QVERIFY(f->sessao().TotalVenda.inRange());
        QVERIFY(f->crrncedtTotalItem->value().inRange());
        QVERIFY(figurainteira::naCaixa(f->crrncedtValorTotal));
        const ds::ClientDataSet &itens = f->sessao().ClienteItens();
        for (const char *campo : {"QUANTIDADE", "VALOR_UNITARIO", "TOTAL_UNITARIO"})
            for (int linha = 0; linha < linhas; ++linha)
                QTRY_VERIFY2(figurainteira::naCelula(f->dbgrdItens, linha, itens.fieldByName(QLatin1String(campo)).index()),
                         campo);
    }

    void removerQuantidadeErrada()
    {
        qel::msg::ScriptedAnswers respostas;
        auto f = abrir();
        novaVenda(*f);
        adicionar(*f, QStringLiteral("2"), QStringLiteral("3"));
        {
            testkit::FormDriver driver;
            driver.quando<TfrmRemoveItemVenda>([](TfrmRemoveItemVenda &d) {
                digitarESair(d.edtProduto, QStringLiteral("2"));
                digitar(d.crrncedtQuantidade, QStringLiteral("4"));
                d.btbtnRemover->click();
                digitar(d.crrncedtQuantidade, QStringLiteral("0"));
                d.btbtnRemover->click();
                QVERIFY(d.ItemLocalizado);
                digitar(d.crrncedtQuantidade, QStringLiteral("3"));
                d.btbtnRemover->click();
                d.reject();
            });
            QTest::keyClick(f->edtProduto, Qt::Key_F6);
            QVERIFY(driver.cumprido());
            ativar(*f);
        }
        QCOMPARE(respostas.texts(), (QStringList{"Informe a quantidade corretamente! Tecle <ENTER>.",
                                                 "Informe a quantidade corretamente! Tecle <ENTER>."}));
        QCOMPARE(f->sessao().ClienteItens().recordCount(), 0);
        QVERIFY(!f->btbtnFecharVenda->isEnabled());

        adicionar(*f, QStringLiteral("9"));
        // With 2 in the quantity field, a line of 1 scanned still goes whole.
        testkit::FormDriver outro;
        outro.quando<TfrmRemoveItemVenda>([](TfrmRemoveItemVenda &d) {
            digitar(d.crrncedtQuantidade, QStringLiteral("2"));
            digitarESair(d.edtProduto, QStringLiteral("9"));
            QVERIFY(!d.ItemLocalizado);
            digitarESair(d.edtProduto, QStringLiteral("NAO HA"));
            QCOMPARE(d.edtProduto->text(), QString());
            d.reject();
        });
        QTest::keyClick(f->edtProduto, Qt::Key_F6);
        QVERIFY(outro.cumprido());
        ativar(*f);
        QCOMPARE(f->sessao().ClienteItens().recordCount(), 0);
    }

    void funcoesQueVemDepois()
    {
        qel::msg::ScriptedAnswers respostas;
        auto f = abrir();
        QTest::keyClick(f->btbtnAbrirVenda, Qt::Key_F12);
        QCOMPARE(respostas.texts(), QStringList{"Função ainda não disponível."});
        novaVenda(*f);
        adicionar(*f, QStringLiteral("9"));
        // Once a later form sets its service, the counter uses it.
        QString numero = QStringLiteral("-");
        vendas::servicos().emitirComprovante = [&](QWidget *, const QString &n) { numero = n; };
        QTest::keyClick(f->edtProduto, Qt::Key_F12);
        QCOMPARE(numero, QString());
        // F10 leaves.
        QTest::keyClick(f->edtProduto, Qt::Key_F10);
        QVERIFY(!f->isVisible());
    }

    void dataEHoraInvalidas()
    {
        qel::msg::ScriptedAnswers respostas;
        auto f = abrir();
        novaVenda(*f);
        f->mskedtDataVenda->setFocus();
        f->mskedtDataVenda->setText(QStringLiteral("31/02/2025"));
        f->mskedtHoraVenda->setFocus();
        QCOMPARE(f->mskedtDataVenda->text(), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
        f->mskedtDataVenda->setText(QStringLiteral("15/03/2025"));
        f->mskedtHoraVenda->setText(QStringLiteral("25:61:00"));
        f->mskedtDataVenda->setFocus();
        QCOMPARE(f->sessao().Cabecalho.Data, QDate::currentDate());
        QVERIFY(f->sessao().Cabecalho.Hora.isValid());
        f->mskedtHoraVenda->setFocus();
        f->edtProduto->setFocus();
        QCOMPARE(f->sessao().Cabecalho.Data, QDate(2025, 3, 15));
        // Letters never reach a quantity; quantities keep three decimals, measures two.
        digitar(f->crrncedtQuantidade, QStringLiteral("abc"));
        QCOMPARE(f->crrncedtQuantidade->value(), m(1));
        QVERIFY(f->crrncedtQuantidade->hasValidText());
        digitar(f->crrncedtQuantidade, QStringLiteral("1,2346"));
        QCOMPARE(f->crrncedtQuantidade->value(), m(1.235));
        digitar(f->crrncedtMedida1, QStringLiteral("1,555"));
        QCOMPARE(f->crrncedtMedida1->value(), m(1.56));
        f->crrncedtMedida1->setValue(Money());

        // A negative quantity is refused by the add.
        digitarESair(f->edtProduto, QStringLiteral("9"));
        digitarESair(f->crrncedtQuantidade, QStringLiteral("-2"));
        f->btbtnAddItem->click();
        QCOMPARE(respostas.texts(), QStringList{"Informe os dados corretamente! Tecle <ENTER>."});
        QCOMPARE(f->sessao().ClienteItens().recordCount(), 0);
    }

    void nadaEGravado()
    {
        const QStringList antes = retratoDoBanco();
        {
            qel::msg::ScriptedAnswers respostas;
            respostas.answerYes();
            auto f = abrir();
            novaVenda(*f);
            adicionar(*f, QStringLiteral("9"), QStringLiteral("3"));
            adicionar(*f, QStringLiteral("9"));
            adicionar(*f, QStringLiteral("12"));
            QTest::keyClick(f->edtProduto, Qt::Key_R, Qt::ControlModifier);
            testkit::FormDriver driver;
            driver.quando<TfrmRemoveItemVenda>([](TfrmRemoveItemVenda &d) {
                digitarESair(d.edtProduto, QStringLiteral("12"));
                d.reject();
            });
            QTest::keyClick(f->edtProduto, Qt::Key_F6);
            QVERIFY(driver.cumprido());
            ativar(*f);
            f->dbgrdItens->setFocus();
            QTest::keyClick(f->dbgrdItens, Qt::Key_Delete);
            QTest::keyClick(f->edtProduto, Qt::Key_F4);
            QVERIFY(f->btbtnAbrirVenda->isEnabled());
            novaVenda(*f);
            adicionar(*f, QStringLiteral("2"));
            QTest::keyClick(f->edtProduto, Qt::Key_F10);
        }
        QCOMPARE(retratoDoBanco(), antes);
    }
};

QTEST_MAIN(TestControleVenda)
#include "tst_controlevenda.moc"
