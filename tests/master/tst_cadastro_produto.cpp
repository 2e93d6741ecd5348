// The product record over a real database, driven as the user drives it:
// the proposed code, the bar code from the company prefix, price and margin,
// the balances (the setting, Ctrl+E, a sale committed meanwhile), the
// picture, the look-ups, the rows that use a product, and the ways it opens.

#include "app/untPrincipal.h"

#include "CadastroTeste.h"
#include "data/untDados.h"
#include "kit/acesso/UsuarioLogado.h"
#include "kit/dialogs/untVisualizadorImagem.h"
#include "kit/search/Cadastros.h"
#include "kit/search/Entidades.h"
#include "kit/search/PesquisasPadrao.h"
#include "kit/search/untPesquisaPadrao.h"
#include "kit/search/untPesquisaRapidaPadrao.h"
#include "master/Cadastros.h"
#include "master/untCadastroProduto.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/Messages.h"
#include "platform/widgets/SearchEdit.h"
#include "platform/widgets/UpperCaseEdit.h"
#include "support/Captura.h"
#include "support/FormDriver.h"
#include "support/JanelaPrincipal.h"
#include "support/LojaTeste.h"
#include "support/ShopSql.h"
#include "support/TestEnv.h"
#include "support/WidgetDump.h"
#include "util/Configuracao.h"
#include "util/untBiblioteca.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QtTest>

#include <chrono>

using cadastroteste::substituir;
using shopsql::run;
using shopsql::scalar;
using qel::Money;

namespace {

const QString kAlteradoPorOutro = QStringLiteral("Este registro foi alterado ou excluído por outro usuário");
const QString kFalha = QStringLiteral("Falha na gravação! Verifique se todos os dados estão corretos.");
const QString kCadastrado = QStringLiteral("Produto já está cadastrado! Tecle <ENTER>.");
const QString kDuplicado = QStringLiteral("Já existe um registro com esta identificação cadastrado");
const QString kBarrasNaoGerado =
    QStringLiteral("Código de barras não gerado! Use prefixo de 4 dígitos e código numérico de até 8 dígitos.");

std::unique_ptr<TfrmCadastroProduto> abrir(const QString &operacao, const QString &codigo = {})
{
    return cadastroteste::abrir<TfrmCadastroProduto>(operacao, codigo);
}

// The user leaves `de` for `para`, as Tab or a click does.
void sair(QWidget *de, QWidget *para)
{
    de->setFocus();
    QCOMPARE(QApplication::focusWidget(), de);
    para->setFocus();
}

// The required fields of a product, typed without leaving any edit.
void preencher(TfrmCadastroProduto &f, const QString &codigo)
{
    f.edtCodigoProduto->setText(codigo);
    f.edtDescricaoProduto->setText(QStringLiteral("PARAFUSO SEXTAVADO"));
    f.cmbedtCodigoGrupo->setText(QStringLiteral("1"));
    f.cmbbxUnidade->setEditText(QStringLiteral("UN"));
    f.cmbedtCodigoFornecedor->setText(QStringLiteral("5"));
}

QString jpegDeTeste(const QString &nome, QSize tamanho)
{
    QImage imagem(tamanho, QImage::Format_RGB32);
    imagem.fill(QColor(200, 60, 40));
    for (int x = 0; x < tamanho.width(); ++x)
        imagem.setPixelColor(x, x * tamanho.height() / tamanho.width(), Qt::white);
    const QString caminho = testkit::arquivoTemporario(nome);
    if (!imagem.save(caminho, "JPG"))
        return {};
    return caminho;
}

QByteArray bytesDe(const QString &caminho)
{
    QFile arquivo(caminho);
    return arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : QByteArray();
}

} // namespace

class TestCadastroProduto : public QObject {
    Q_OBJECT

    std::unique_ptr<testkit::LojaTeste> m_loja;
    std::unique_ptr<testkit::JanelaPrincipal> m_principal;

    fb::Connection &db() { return m_loja->conexao(); }
    int contar(const QString &sql, const QVariantList &p = {}) { return scalar(db(), sql, p).toInt(); }

    void alteraEstoque(bool sim)
    {
        QVERIFY(Configuracao::gravar(Chave::EstoqueAlteraEstoque, sim ? QStringLiteral("S") : QStringLiteral("N")));
    }

    // A product with both balances and a price.
    void produto(const QString &codigo, double contabil, double fisico, double preco = 20)
    {
        run(db(), "INSERT INTO PRODUTO (ID_PRODUTO, DESCRICAO_PRODUTO, COD_GRUPO, COD_UNIDADE, CODIGO_FOR, "
                  "ESTOQUE_CONTABIL, ESTOQUE_FISICO, PRECO_CUSTO, PRECO_VENDA, ATIVO) "
                  "VALUES (?, 'PRODUTO DE TESTE', 1, 'UN', 5, ?, ?, 10, ?, 'S')",
            {codigo, contabil, fisico, preco});
    }

    // Another workstation sells `quantidade` of the product and commits.
    void vendaEmOutraEstacao(const QString &codigo, double quantidade)
    {
        fb::Connection outra;
        outra.attach(m_loja->parametros());
        run(outra, "INSERT INTO ITEM_VENDA (ID_CONTROLE, ID_PRODUTO, QUANTIDADE, ORCAMENTO) VALUES (1, ?, ?, 'N')",
            {codigo, quantidade});
        outra.detach();
    }

    void limparProdutos()
    {
        for (const char *tabela : {"ITEM_VENDA", "ITENSERV", "ITEM_ESTOQUE_PRODUTO", "ITEM_PEDIDO", "PRODUTO"})
            run(db(), QStringLiteral("DELETE FROM %1").arg(QLatin1String(tabela)));
    }

private slots:
    void initTestCase()
    {
        m_loja = std::make_unique<testkit::LojaTeste>();
        m_principal = std::make_unique<testkit::JanelaPrincipal>(m_loja->dados(), cadastros::registrarFormularios);
        run(db(), "INSERT INTO GRUPO (COD_GRUPO, DESCRICAO) VALUES (1, 'FERRAGENS')");
        run(db(), "INSERT INTO GRUPO (COD_GRUPO, DESCRICAO) VALUES (2, 'TINTAS')");
        run(db(), "INSERT INTO UNIDADE (COD_UNIDADE) VALUES ('UN')");
        run(db(), "INSERT INTO UNIDADE (COD_UNIDADE) VALUES ('CX')");
        run(db(), "INSERT INTO FORNECEDOR (CODIGO_FOR, NOME_FOR) VALUES (5, 'DISTRIBUIDORA CINCO')");
        run(db(), "INSERT INTO DADOSEMPRESA (FANTASIA) VALUES ('LOJA DE TESTE')");
    }
    void cleanupTestCase()
    {
        m_principal.reset();
        m_loja.reset();
    }
    void init()
    {
        limparProdutos();
        run(db(), "UPDATE DADOSEMPRESA SET TAMANHO_COD_PRODUTO = NULL");
        acesso::usuarioLogado().inicioBarra.clear();
        alteraEstoque(false);
    }

    void registradoSobProduto() { QVERIFY(search::cadastroRegistrado(QStringLiteral("PRODUTO"))); }

    // ---- the product code

    void proximoCodigo_data()
    {
        QTest::addColumn<QStringList>("codigos");
        QTest::addColumn<QString>("tamanho");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("no products") << QStringList() << "" << "1";
        QTest::newRow("no products, length 4") << QStringList() << "4" << "0001";
        QTest::newRow("1, 2, 7") << QStringList{"1", "2", "7"} << "" << "8";
        QTest::newRow("1, 2, 7, length 6") << QStringList{"1", "2", "7"} << "6" << "000008";
        QTest::newRow("05, 12: by value") << QStringList{"05", "12"} << "" << "13";
        QTest::newRow("ABC, 12: a code with letters is passed over") << QStringList{"ABC", "12"} << "" << "13";
        QTest::newRow("only letters") << QStringList{"ABC"} << "" << "1";
        QTest::newRow("a code too long for a number is passed over")
            << QStringList{"999999999999999998", "1234567890123456789"} << "" << "999999999999999999";
        QTest::newRow("length that is not a number: left blank") << QStringList{"7"} << "X" << "";
    }
    void proximoCodigo()
    {
        QFETCH(QStringList, codigos);
        QFETCH(QString, tamanho);
        QFETCH(QString, esperado);
        for (const QString &c : codigos)
            produto(c, 0, 0);
        run(db(), "UPDATE DADOSEMPRESA SET TAMANHO_COD_PRODUTO = ?", {tamanho.isEmpty() ? QVariant() : tamanho});
        qel::msg::ScriptedAnswers respostas;
        auto form = abrir(QStringLiteral("Incluir"));
        sair(form->edtCodigoProduto, form->edtDescricaoProduto);
        QCOMPARE(form->edtCodigoProduto->text(), esperado);
        QCOMPARE(respostas.texts(), QStringList()); // a failure stays silent
    }

    void codigoDigitado()
    {
        produto(QStringLiteral("A-10"), 0, 0);
        qel::msg::ScriptedAnswers respostas;
        auto form = abrir(QStringLiteral("Incluir"));
        form->edtCodigoProduto->setFocus();
        QTest::keyClicks(form->edtCodigoProduto, QStringLiteral("a-10"));
        form->edtDescricaoProduto->setFocus();
        QCOMPARE(respostas.texts(), QStringList{kCadastrado});
        QCOMPARE(respostas.shown().constFirst().kind, qel::msg::Kind::Error);
        QVERIFY(form->edtCodigoProduto->text().isEmpty());
        QCOMPARE(QApplication::focusWidget(), form->edtCodigoProduto);

        respostas.clear();
        QTest::keyClicks(form->edtCodigoProduto, QStringLiteral("a-11"));
        form->edtDescricaoProduto->setFocus();
        QCOMPARE(respostas.texts(), QStringList());
        QCOMPARE(form->edtCodigoProduto->text(), QStringLiteral("A-11"));
        preencher(*form, form->edtCodigoProduto->text());
        form->btbtnIncluir->click();
        QCOMPARE(form->result(), int(QDialog::Accepted));
        QCOMPARE(contar("SELECT COUNT(*) FROM PRODUTO WHERE ID_PRODUTO = 'A-11'"), 1);
    }

    void duasEstacoesPropoemOMesmoCodigo()
    {
        for (const char *c : {"1", "2", "7"})
            produto(QLatin1String(c), 0, 0);
        qel::msg::ScriptedAnswers respostas;
        auto form = abrir(QStringLiteral("Incluir"));
        sair(form->edtCodigoProduto, form->edtDescricaoProduto);
        QCOMPARE(form->edtCodigoProduto->text(), QStringLiteral("8"));
        {
            // The other workstation proposed 8 as well and saved first.
            fb::Connection outra;
            outra.attach(m_loja->parametros());
            run(outra, "INSERT INTO PRODUTO (ID_PRODUTO, DESCRICAO_PRODUTO, COD_GRUPO) VALUES ('8', 'O PRIMEIRO', 2)");
            outra.detach();
        }
        preencher(*form, QStringLiteral("8"));
        form->edtDescricaoProduto->setText(QStringLiteral("O SEGUNDO"));
        form->btbtnIncluir->click();
        QCOMPARE(respostas.texts(), QStringList{kDuplicado});
        QVERIFY(form->isVisible());
        QCOMPARE(form->edtDescricaoProduto->text(), QStringLiteral("O SEGUNDO"));
        QCOMPARE(form->edtCodigoProduto->text(), QStringLiteral("8"));
        QCOMPARE(scalar(db(), "SELECT DESCRICAO_PRODUTO FROM PRODUTO WHERE ID_PRODUTO = '8'").toString(),
                 QStringLiteral("O PRIMEIRO"));
        QCOMPARE(scalar(db(), "SELECT COD_GRUPO FROM PRODUTO WHERE ID_PRODUTO = '8'").toInt(), 2);

        // Given a free code the same form saves.
        respostas.clear();
        form->edtCodigoProduto->setText(QStringLiteral("9"));
        form->btbtnIncluir->click();
        QCOMPARE(respostas.texts(), QStringList());
        QCOMPARE(form->result(), int(QDialog::Accepted));
        QCOMPARE(scalar(db(), "SELECT DESCRICAO_PRODUTO FROM PRODUTO WHERE ID_PRODUTO = '9'").toString(),
                 QStringLiteral("O SEGUNDO"));
    }

    // ---- the bar code

    void codigoBarras_data()
    {
        QTest::addColumn<QString>("operacao");
        QTest::addColumn<QString>("prefixo");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("esperado");
        QTest::addColumn<bool>("mensagem");
        QTest::newRow("7891 + 25") << "Incluir" << "7891" << "25" << "" << "7891000000250" << false;
        QTest::newRow("typed: kept") << "Incluir" << "7891" << "25" << "123" << "123" << false;
        QTest::newRow("no prefix: nothing") << "Incluir" << "" << "25" << "" << "" << false;
        QTest::newRow("AB1: no EAN-13") << "Incluir" << "7891" << "AB1" << "" << "" << true;
        QTest::newRow("123456789: no EAN-13") << "Incluir" << "7891" << "123456789" << "" << "" << true;
        QTest::newRow("Alterar") << "Alterar" << "7891" << "25" << "" << "7891000000250" << false;
        QTest::newRow("Consultar builds nothing") << "Consultar" << "7891" << "25" << "" << "" << false;
        QTest::newRow("Excluir builds nothing") << "Excluir" << "7891" << "AB1" << "" << "" << false;
    }
    void codigoBarras()
    {
        QFETCH(QString, operacao);
        QFETCH(QString, prefixo);
        QFETCH(QString, codigo);
        QFETCH(QString, digitado);
        QFETCH(QString, esperado);
        QFETCH(bool, mensagem);
        acesso::usuarioLogado().inicioBarra = prefixo;
        if (operacao != QLatin1String("Incluir"))
            produto(codigo, 0, 0);
        qel::msg::ScriptedAnswers respostas;
        auto form = abrir(operacao, codigo);
        QVERIFY(form->deveExibir());
        form->edtCodigoProduto->setText(codigo);
        form->edtCodigoExterno->setText(digitado);
        sair(form->edtCodigoExterno, form->edtReferencia);
        QCOMPARE(form->edtCodigoExterno->text(), esperado);
        if (!esperado.isEmpty() && digitado.isEmpty()) {
            QCOMPARE(esperado.size(), 13);
            QVERIFY(ValidarEAN(esperado));
        }
        QCOMPARE(respostas.texts(), mensagem ? QStringList{kBarrasNaoGerado} : QStringList());
        if (mensagem)
            QCOMPARE(respostas.shown().constFirst().kind, qel::msg::Kind::Plain);
    }

    // ---- price and margin

    void precoEMargem()
    {
        qel::msg::ScriptedAnswers respostas;
        auto form = abrir(QStringLiteral("Incluir"));
        substituir(form->crrncedtPrecoCusto, QStringLiteral("10"));
        substituir(form->crrncedtMargemLucro, QStringLiteral("30"));
        form->crrncedtPrecoVista->setFocus(); // leaving the margin
        QCOMPARE(form->crrncedtPrecoVista->value(), Money::fromWhole(13));

        substituir(form->crrncedtPrecoVista, QStringLiteral("15"));
        form->crrncedtPrecoPrazo->setFocus(); // leaving the price
        QCOMPARE(form->crrncedtPrecoVista->text(), QStringLiteral("15,00"));
        QCOMPARE(form->crrncedtMargemLucro->text(), QStringLiteral("% 50,00"));
        QCOMPARE(form->crrncedtMargemLucro->value(), Money::fromWhole(50));
        QVERIFY(form->crrncedtPrecoPrazo->value().isZero()); // the second price is never computed

        // Margin 0 leaves the price as it is.
        substituir(form->crrncedtMargemLucro, QStringLiteral("0"));
        form->crrncedtPrecoVista->setFocus();
        QCOMPARE(form->crrncedtPrecoVista->value(), Money::fromWhole(15));

        // A price below the cost: a negative margin.
        substituir(form->crrncedtPrecoVista, QStringLiteral("8"));
        form->crrncedtPrecoPrazo->setFocus();
        QCOMPARE(form->crrncedtMargemLucro->value(), Money::fromWhole(-20));

        // Cost 0: the margin stays, silently.
        substituir(form->crrncedtPrecoCusto, QStringLiteral("0"));
        substituir(form->crrncedtPrecoVista, QStringLiteral("9"));
        form->crrncedtPrecoPrazo->setFocus();
        QCOMPARE(form->crrncedtMargemLucro->value(), Money::fromWhole(-20));

        // Four decimals are kept and stored.
        substituir(form->crrncedtPrecoCusto, QStringLiteral("3"));
        substituir(form->crrncedtPrecoVista, QStringLiteral("10"));
        form->crrncedtPrecoPrazo->setFocus();
        QCOMPARE(form->crrncedtMargemLucro->value(), Money::fromUnits(2333333));
        QCOMPARE(form->crrncedtMargemLucro->text(), QStringLiteral("% 233,3333"));
        preencher(*form, QStringLiteral("P1"));
        form->btbtnIncluir->click();
        QCOMPARE(respostas.texts(), QStringList());
        QCOMPARE(scalar(db(), "SELECT MARGEM_LUCRO FROM PRODUTO WHERE ID_PRODUTO = 'P1'").toDouble(), 233.3333);
        QCOMPARE(scalar(db(), "SELECT PRECO_VENDA FROM PRODUTO WHERE ID_PRODUTO = 'P1'").toDouble(), 10.0);
    }

    // ---- the balances

    void estoques_data()
    {
        QTest::addColumn<bool>("configuracao");
        QTest::addColumn<bool>("ctrlE");
        QTest::addColumn<QString>("operacao");
        QTest::addColumn<double>("contabil");
        QTest::addColumn<double>("fisico");
        // Typed: 11 in the accounting stock where writable, 12 in the physical one where shown.
        QTest::newRow("new") << false << false << "Incluir" << 0.0 << 0.0;
        QTest::newRow("new, setting") << true << false << "Incluir" << 11.0 << 0.0;
        QTest::newRow("new, Ctrl+E") << false << true << "Incluir" << 0.0 << 12.0;
        QTest::newRow("stored") << false << false << "Alterar" << 5.0 << 7.0;
        QTest::newRow("stored, setting") << true << false << "Alterar" << 11.0 << 7.0;
        QTest::newRow("stored, Ctrl+E") << false << true << "Alterar" << 5.0 << 12.0;
        QTest::newRow("stored, both") << true << true << "Alterar" << 11.0 << 12.0;
    }
    void estoques()
    {
        QFETCH(bool, configuracao);
        QFETCH(bool, ctrlE);
        QFETCH(QString, operacao);
        QFETCH(double, contabil);
        QFETCH(double, fisico);
        alteraEstoque(configuracao);
        produto(QStringLiteral("E1"), 5, 7);
        qel::msg::ScriptedAnswers respostas;
        auto form = abrir(operacao, QStringLiteral("E1"));
        QCOMPARE(form->crrncedtEstoqueContabil->isReadOnly(), !configuracao);
        QCOMPARE(form->crrncedtEstoqueContabil->focusPolicy(), configuracao ? Qt::StrongFocus : Qt::ClickFocus);
        QVERIFY(form->crrncedtEstoqueFisico->isHidden());
        QVERIFY(form->lblEstoqueFisico->isHidden());
        if (ctrlE) {
            form->edtDescricaoProduto->setFocus();
            QTest::keyClick(form->edtDescricaoProduto, Qt::Key_E, Qt::ControlModifier);
            QVERIFY(form->crrncedtEstoqueFisico->isVisible());
            QVERIFY(form->lblEstoqueFisico->isVisible());
            substituir(form->crrncedtEstoqueFisico, QStringLiteral("12"));
        }
        if (configuracao)
            substituir(form->crrncedtEstoqueContabil, QStringLiteral("11"));
        const QString codigo = operacao == QLatin1String("Incluir") ? QStringLiteral("E2") : QStringLiteral("E1");
        if (operacao == QLatin1String("Incluir"))
            preencher(*form, codigo);
        form->edtMarca->setText(QStringLiteral("MARCA"));
        form->btbtnIncluir->click();
        QCOMPARE(respostas.texts(), QStringList());
        QCOMPARE(form->result(), int(QDialog::Accepted));
        QCOMPARE(scalar(db(), "SELECT ESTOQUE_CONTABIL FROM PRODUTO WHERE ID_PRODUTO = ?", {codigo}).toDouble(), contabil);
        QCOMPARE(scalar(db(), "SELECT ESTOQUE_FISICO FROM PRODUTO WHERE ID_PRODUTO = ?", {codigo}).toDouble(), fisico);
        QCOMPARE(scalar(db(), "SELECT MARCA_PRODUTO FROM PRODUTO WHERE ID_PRODUTO = ?", {codigo}).toString(),
                 QStringLiteral("MARCA"));
    }

    void ctrlEAlternaOEstoqueFisico()
    {
        // Anywhere in the form, also where Ctrl+E would mean something else.
        auto form = abrir(QStringLiteral("Incluir"));
        form->mmObs->setFocus();
        QTest::keyClick(form->mmObs, Qt::Key_E, Qt::ControlModifier);
        QVERIFY(form->crrncedtEstoqueFisico->isVisible());
        form->edtDescricaoProduto->setFocus();
        QTest::keyClicks(form->edtDescricaoProduto, QStringLiteral("abc"));
        QTest::keyClick(form->edtDescricaoProduto, Qt::Key_E, Qt::ControlModifier);
        QVERIFY(form->crrncedtEstoqueFisico->isHidden());
        QVERIFY(form->lblEstoqueFisico->isHidden());
        QCOMPARE(form->edtDescricaoProduto->text(), QStringLiteral("ABC"));
        QVERIFY(form->mmObs->toPlainText().isEmpty());
    }

    void vendaEnquantoOFormularioEstaAberto()
    {
        // A price change while the product sells elsewhere: saved, and the
        // balances keep what the sale did.
        produto(QStringLiteral("V1"), 10, 10);
        qel::msg::ScriptedAnswers respostas;
        auto form = abrir(QStringLiteral("Alterar"), QStringLiteral("V1"));
        QCOMPARE(form->crrncedtEstoqueContabil->value(), Money::fromWhole(10));
        vendaEmOutraEstacao(QStringLiteral("V1"), 3);
        substituir(form->crrncedtPrecoVista, QStringLiteral("25"));
        form->btbtnIncluir->click();
        QCOMPARE(respostas.texts(), QStringList());
        QCOMPARE(form->result(), int(QDialog::Accepted));
        QCOMPARE(scalar(db(), "SELECT PRECO_VENDA FROM PRODUTO WHERE ID_PRODUTO = 'V1'").toDouble(), 25.0);
        QCOMPARE(scalar(db(), "SELECT ESTOQUE_CONTABIL FROM PRODUTO WHERE ID_PRODUTO = 'V1'").toDouble(), 7.0);
        QCOMPARE(scalar(db(), "SELECT ESTOQUE_FISICO FROM PRODUTO WHERE ID_PRODUTO = 'V1'").toDouble(), 7.0);

        // A balance typed here over one a sale has moved: refused, nothing written.
        alteraEstoque(true);
        form = abrir(QStringLiteral("Alterar"), QStringLiteral("V1"));
        vendaEmOutraEstacao(QStringLiteral("V1"), 3);
        substituir(form->crrncedtEstoqueContabil, QStringLiteral("20"));
        substituir(form->crrncedtPrecoVista, QStringLiteral("30"));
        form->btbtnIncluir->click();
        QCOMPARE(respostas.texts(), QStringList{kAlteradoPorOutro});
        QCOMPARE(scalar(db(), "SELECT PRECO_VENDA FROM PRODUTO WHERE ID_PRODUTO = 'V1'").toDouble(), 25.0);
        QCOMPARE(scalar(db(), "SELECT ESTOQUE_CONTABIL FROM PRODUTO WHERE ID_PRODUTO = 'V1'").toDouble(), 4.0);
    }

    // ---- the picture

    void fotoEscolhidaEGravada()
    {
        const QString jpeg = jpegDeTeste(QStringLiteral("foto.jpg"), QSize(320, 240));
        QVERIFY(!jpeg.isEmpty());
        qel::msg::ScriptedAnswers respostas;
        auto form = abrir(QStringLiteral("Incluir"));
        QString filtros;
        form->escolherArquivoFoto = [&](QWidget *, const QString &f) {
            filtros = f;
            return jpeg;
        };
        QVERIFY(!form->fotoEscolhida());
        form->btbtnAdicionaFoto->click();
        QCOMPARE(filtros, QStringLiteral("JPEG Image File (*.jpg);;JPEG Image File (*.jpeg)"));
        QVERIFY(form->fotoEscolhida());
        QCOMPARE(form->foto().size(), QSize(320, 240));
        QVERIFY(!form->imgFoto->pixmap().isNull());
        QVERIFY(form->imgFoto->pixmap().width() <= form->imgFoto->width()); // the whole picture, in the box
        preencher(*form, QStringLiteral("F1"));
        form->btbtnIncluir->click();
        QCOMPARE(respostas.texts(), QStringList());
        QCOMPARE(form->result(), int(QDialog::Accepted));
        const QByteArray gravada = scalar(db(), "SELECT IMAGEM FROM PRODUTO WHERE ID_PRODUTO = 'F1'").toByteArray();
        QVERIFY(gravada.startsWith("\xFF\xD8"));
        QCOMPARE(QImage::fromData(gravada).size(), QSize(320, 240));

        // Read back and shown when the product is opened again.
        auto consulta = abrir(QStringLiteral("Consultar"), QStringLiteral("F1"));
        QCOMPARE(consulta->foto().size(), QSize(320, 240));
        QVERIFY(!consulta->imgFoto->pixmap().isNull());
        QVERIFY(!consulta->fotoEscolhida());
        testkit::FormDriver driver;
        QSize vista;
        driver.quando<TfrmVisualizadorImagem>([&](TfrmVisualizadorImagem &v) {
            vista = v.imgFoto->pixmap().size();
            v.btnFechar->click();
        });
        QTest::mouseDClick(consulta->imgFoto, Qt::LeftButton);
        QVERIFY(driver.cumprido());
        QCOMPARE(vista, QSize(320, 240));
    }

    void arquivoQueNaoEFoto()
    {
        produto(QStringLiteral("F2"), 0, 0);
        const QByteArray bytesAntes = bytesDe(jpegDeTeste(QStringLiteral("antes.jpg"), QSize(40, 30)));
        QVERIFY(!bytesAntes.isEmpty());
        run(db(), "UPDATE PRODUTO SET IMAGEM = ? WHERE ID_PRODUTO = 'F2'", {bytesAntes});

        const QString texto = testkit::arquivoTemporario(QStringLiteral("nao-e-foto.jpg"));
        QFile arquivo(texto);
        QVERIFY(arquivo.open(QIODevice::WriteOnly));
        arquivo.write("apenas um texto com nome de foto\n");
        arquivo.close();

        qel::msg::ScriptedAnswers respostas;
        auto form = abrir(QStringLiteral("Alterar"), QStringLiteral("F2"));
        form->escolherArquivoFoto = [&](QWidget *, const QString &) { return texto; };
        form->btbtnAdicionaFoto->click();
        QCOMPARE(respostas.texts(), QStringList{QStringLiteral("Arquivo de imagem inválido! Escolha uma foto JPEG.")});
        QCOMPARE(respostas.shown().constFirst().kind, qel::msg::Kind::Plain);
        QVERIFY(!form->fotoEscolhida());
        QCOMPARE(form->foto().size(), QSize(40, 30)); // still the stored one
        respostas.clear();
        form->btbtnIncluir->click();
        QCOMPARE(respostas.texts(), QStringList());
        QCOMPARE(scalar(db(), "SELECT IMAGEM FROM PRODUTO WHERE ID_PRODUTO = 'F2'").toByteArray(), bytesAntes);

        // Nothing chosen in the dialog: nothing changes.
        auto outro = abrir(QStringLiteral("Alterar"), QStringLiteral("F2"));
        outro->escolherArquivoFoto = [](QWidget *, const QString &) { return QString(); };
        outro->btbtnAdicionaFoto->click();
        QVERIFY(!outro->fotoEscolhida());
    }

    void semFotoOVisualizadorAbreVazio()
    {
        produto(QStringLiteral("F3"), 0, 0);
        auto form = abrir(QStringLiteral("Alterar"), QStringLiteral("F3"));
        QVERIFY(form->imgFoto->pixmap().isNull());
        testkit::FormDriver driver;
        bool vazia = false;
        driver.quando<TfrmVisualizadorImagem>([&](TfrmVisualizadorImagem &v) {
            vazia = v.imgFoto->pixmap().isNull();
            v.btnFechar->click();
        });
        QTest::mouseDClick(form->imgFoto, Qt::LeftButton);
        QVERIFY(driver.cumprido());
        QVERIFY(vazia);
    }

    // ---- rows that use a product

    void integridade_data()
    {
        QTest::addColumn<QString>("uso");
        QTest::addColumn<QString>("tabela"); // empty: nothing holds the product
        QTest::newRow("sale item") << "INSERT INTO ITEM_VENDA (ID_CONTROLE, ID_PRODUTO, QUANTIDADE) VALUES (1, '1', 1)"
                                   << "ITEM VENDA";
        QTest::newRow("service-order product line")
            << "INSERT INTO ITENSERV (TIPO, PRODUTO, QUANT) VALUES ('P', '1', 1)" << "ITENSERV";
        QTest::newRow("service line holding 1")
            << "INSERT INTO ITENSERV (TIPO, PRODUTO, QUANT) VALUES ('S', '1', 1)" << "";
        QTest::newRow("stock document item")
            << "INSERT INTO ITEM_ESTOQUE_PRODUTO (ID_ESTOQUE, ID_PRODUTO, QUANTIDADE, ENT_SAI) VALUES (1, '1', 1, 'E')"
            << "ITEM ESTOQUE PRODUTO";
        QTest::newRow("purchase order item") << "INSERT INTO ITEM_PEDIDO (ID_PEDIDO, ID_PRODUTO) VALUES (1, '1')"
                                             << "ITEM PEDIDO";
    }
    void integridade()
    {
        QFETCH(QString, uso);
        QFETCH(QString, tabela);
        produto(QStringLiteral("1"), 0, 0);
        run(db(), uso);

        // Renaming it.
        qel::msg::ScriptedAnswers respostas;
        auto form = abrir(QStringLiteral("Alterar"), QStringLiteral("1"));
        form->edtCodigoProduto->setText(QStringLiteral("1A"));
        form->btbtnIncluir->click();
        if (tabela.isEmpty()) {
            QCOMPARE(respostas.texts(), QStringList());
            QCOMPARE(form->result(), int(QDialog::Accepted));
            QCOMPARE(contar("SELECT COUNT(*) FROM PRODUTO WHERE ID_PRODUTO = '1A'"), 1);
            run(db(), "UPDATE PRODUTO SET ID_PRODUTO = '1' WHERE ID_PRODUTO = '1A'");
        } else {
            QCOMPARE(respostas.texts(),
                     QStringList{QStringLiteral("Este registro não pode ser alterado pois violaria a integridade de ")
                                 + tabela});
            QVERIFY(form->isVisible());
            QCOMPARE(contar("SELECT COUNT(*) FROM PRODUTO WHERE ID_PRODUTO = '1'"), 1);
        }

        // Deleting it.
        respostas.clear();
        respostas.answerYes();
        form = abrir(QStringLiteral("Excluir"), QStringLiteral("1"));
        form->btbtnIncluir->click();
        QStringList esperadas{QStringLiteral("Confirma a exclusão?")};
        if (!tabela.isEmpty())
            esperadas << QStringLiteral("Este registro não pode ser excluído pois violaria a integridade de ") + tabela;
        QCOMPARE(respostas.texts(), esperadas);
        QCOMPARE(contar("SELECT COUNT(*) FROM PRODUTO WHERE ID_PRODUTO = '1'"), tabela.isEmpty() ? 0 : 1);
    }

    void codigoAlteradoParaUmQueExiste()
    {
        produto(QStringLiteral("10"), 0, 0);
        produto(QStringLiteral("11"), 0, 0);
        qel::msg::ScriptedAnswers respostas;
        auto form = abrir(QStringLiteral("Alterar"), QStringLiteral("10"));
        sair(form->edtCodigoProduto, form->edtDescricaoProduto); // its own code: no check
        QCOMPARE(respostas.texts(), QStringList());
        form->edtCodigoProduto->setText(QStringLiteral("11"));
        sair(form->edtCodigoProduto, form->edtDescricaoProduto);
        QCOMPARE(respostas.texts(), QStringList{kCadastrado});
        QVERIFY(form->edtCodigoProduto->text().isEmpty());
        // Left empty on "Alterar" nothing is proposed; the action goes back to the code.
        sair(form->edtCodigoProduto, form->edtDescricaoProduto);
        QVERIFY(form->edtCodigoProduto->text().isEmpty());
        form->btbtnIncluir->click();
        QCOMPARE(QApplication::focusWidget(), form->edtCodigoProduto);
        QCOMPARE(contar("SELECT COUNT(*) FROM PRODUTO"), 2);
    }

    // ---- look-ups and required fields

    void grupoEFornecedor()
    {
        qel::msg::ScriptedAnswers respostas;
        auto form = abrir(QStringLiteral("Incluir"));
        form->cmbedtCodigoGrupo->setText(QStringLiteral("99"));
        sair(form->cmbedtCodigoGrupo, form->edtEmbalagem);
        QCOMPARE(respostas.texts(), QStringList{QStringLiteral("Grupo não encontrado! Informe corretamente.")});
        QCOMPARE(respostas.shown().constFirst().kind, qel::msg::Kind::Plain);
        QCOMPARE(QApplication::focusWidget(), form->cmbedtCodigoGrupo);
        respostas.clear();
        form->cmbedtCodigoGrupo->setText(QStringLiteral("2"));
        form->edtEmbalagem->setFocus();
        QCOMPARE(form->edtDescricaoGrupo->text(), QStringLiteral("TINTAS"));
        QVERIFY(QApplication::focusWidget() == form->cmbbxUnidade
                || QApplication::focusWidget() == form->cmbbxUnidade->lineEdit());
        QCOMPARE(form->cmbbxUnidade->count(), 2);
        QCOMPARE(form->cmbbxUnidade->itemText(0), QStringLiteral("CX"));

        form->cmbedtCodigoFornecedor->setText(QStringLiteral("5"));
        sair(form->cmbedtCodigoFornecedor, form->edtMarca);
        QCOMPARE(form->edtNomeFornecedor->text(), QStringLiteral("DISTRIBUIDORA CINCO"));
        form->cmbedtCodigoFornecedor->setText(QStringLiteral("77"));
        sair(form->cmbedtCodigoFornecedor, form->edtMarca);
        QCOMPARE(respostas.texts(), QStringList{QStringLiteral("Fornecedor não encontrado! Verifique.")});
        QVERIFY(form->edtNomeFornecedor->text().isEmpty()); // cleared before the look-up
        QCOMPARE(QApplication::focusWidget(), form->cmbedtCodigoFornecedor);

        // Enter in an empty supplier code opens the search; the search button the group's.
        QList<search::PerfilPesquisa> perfis;
        search::definirPesquisaCodigo([&](QWidget *, const search::PerfilPesquisa &perfil) {
            perfis << perfil;
            return perfil.tabela == QLatin1String("FORNECEDOR") ? QStringLiteral("5") : QStringLiteral("1");
        });
        respostas.clear();
        form->cmbedtCodigoFornecedor->clear();
        QTest::keyClick(form->cmbedtCodigoFornecedor, Qt::Key_Return);
        QCOMPARE(form->cmbedtCodigoFornecedor->text(), QStringLiteral("5"));
        form->cmbedtCodigoGrupo->searchAction()->trigger();
        QCOMPARE(form->cmbedtCodigoGrupo->text(), QStringLiteral("1"));
        search::definirPesquisaCodigo(nullptr);
        QCOMPARE(perfis.size(), 2);
        QCOMPARE(perfis.at(0).titulo, QStringLiteral("Fornecedores"));
        QCOMPARE(perfis.at(0).orderBy, QStringLiteral(" ORDER BY NOME_FOR "));
        QCOMPARE(perfis.at(0).campos, QStringLiteral("CODIGO_FOR,NOME_FOR,FANTASIA_FOR, TELEFO_FOR,CONTATO_FOR"));
        QCOMPARE(perfis.at(0).larguras, (QList<int>{100, 400, 200, 100, 150, 0, 0, 0}));
        QCOMPARE(perfis.at(1).titulo, QStringLiteral("Grupo"));
        QCOMPARE(perfis.at(1).campos, QStringLiteral("COD_GRUPO,DESCRICAO"));
        QCOMPARE(perfis.at(1).larguras, (QList<int>{100, 400, 0, 0, 0, 0, 0, 0}));
    }

    void obrigatorioVazioENomeadoEFocado_data()
    {
        QTest::addColumn<QString>("operacao");
        QTest::addColumn<QString>("vazio");
        QTest::addColumn<QString>("nome");
        const std::pair<const char *, const char *> campos[] = {{"grupo", "Cód. Grupo"}, {"descricao", "Descrição"},
                                                                {"codigo", "Código"}, {"unidade", "Unidade"},
                                                                {"fornecedor", "Fornecedor"}};
        for (const char *op : {"Incluir", "Alterar"})
            for (const auto &[campo, nome] : campos)
                QTest::addRow("%s without %s", op, campo) << op << campo << QString::fromUtf8(nome);
    }
    void obrigatorioVazioENomeadoEFocado()
    {
        QFETCH(QString, operacao);
        QFETCH(QString, vazio);
        QFETCH(QString, nome);
        produto(QStringLiteral("R1"), 0, 0);
        qel::msg::ScriptedAnswers respostas;
        auto form = abrir(operacao, QStringLiteral("R1"));
        preencher(*form, operacao == QLatin1String("Incluir") ? QStringLiteral("R2") : QStringLiteral("R1"));
        form->edtDescricaoProduto->setText(QStringLiteral("MUDADA"));
        const QHash<QString, std::function<void()>> limpar = {
            {"grupo", [&] { form->cmbedtCodigoGrupo->clear(); }},
            {"descricao", [&] { form->edtDescricaoProduto->clear(); }},
            {"codigo", [&] { form->edtCodigoProduto->clear(); }},
            {"unidade", [&] { form->cmbbxUnidade->setEditText(QString()); }},
            {"fornecedor", [&] { form->cmbedtCodigoFornecedor->clear(); }},
        };
        // Away from the code first: leaving an empty code on "Incluir" proposes one.
        form->edtMarca->setFocus();
        limpar.value(vazio)();
        form->btbtnIncluir->click();
        const QHash<QString, QWidget *> campo = {
            {"grupo", form->cmbedtCodigoGrupo}, {"descricao", form->edtDescricaoProduto},
            {"codigo", form->edtCodigoProduto}, {"unidade", form->cmbbxUnidade},
            {"fornecedor", form->cmbedtCodigoFornecedor},
        };
        QCOMPARE(QApplication::focusWidget(), campo.value(vazio));
        QCOMPARE(respostas.texts(), QStringList{QStringLiteral("Informe o campo %1! Tecle <ENTER>.").arg(nome)});
        QVERIFY(form->isVisible());
        QCOMPARE(contar("SELECT COUNT(*) FROM PRODUTO"), 1);
        QCOMPARE(scalar(db(), "SELECT DESCRICAO_PRODUTO FROM PRODUTO").toString(), QStringLiteral("PRODUTO DE TESTE"));
    }

    // ---- what is stored, and bad input

    void gravaOQueFoiDigitado()
    {
        qel::msg::ScriptedAnswers respostas;
        auto form = abrir(QStringLiteral("Incluir"));
        QCOMPARE(form->dtedtDataCadastro->date(), QDate::currentDate());
        QVERIFY(form->chckbxAtivo->isChecked());
        QCOMPARE(form->edtCodigoProduto->maxLength(), 27);
        QCOMPARE(form->edtDescricaoProduto->maxLength(), 60);
        QCOMPARE(form->edtAbreviada->maxLength(), 30);
        QCOMPARE(form->edtCodigoExterno->maxLength(), 15);
        QCOMPARE(form->edtReferencia->maxLength(), 50);
        QCOMPARE(form->edtLocacao->maxLength(), 40);
        QCOMPARE(form->cmbbxUnidade->lineEdit()->maxLength(), 3);
        preencher(*form, QStringLiteral("G1"));
        form->edtDescricaoProduto->setText(QStringLiteral("tinta \"acrílica\" 100% fosca d'água, galão de 3,6 l"));
        QCOMPARE(form->edtAbreviada->text(), form->edtDescricaoProduto->text().left(30));
        form->cmbbxUnidade->setEditText(QStringLiteral("gl")); // not in the list: taken as typed
        substituir(form->crrncedtEstoqueMinimo, QStringLiteral("2,3456"));
        substituir(form->crrncedtPeso, QStringLiteral("3,6"));
        substituir(form->crrncedtPrecoCusto, QStringLiteral("1,23456"));
        substituir(form->crrncedtDesconto, QStringLiteral("5"));
        form->chckbxAtivo->setChecked(false);
        form->chckbxGeraComp->setChecked(true);
        form->chckbxLavavel->setChecked(true);
        form->mmObs->setPlainText(QStringLiteral("Linha 1\nLinha 2"));
        form->dtedtDataCadastro->setDate(QDate(2024, 2, 29));
        form->btbtnIncluir->click();
        QCOMPARE(respostas.texts(), QStringList());
        QCOMPARE(form->result(), int(QDialog::Accepted));

        auto valor = [&](const char *coluna) {
            return scalar(db(), QStringLiteral("SELECT %1 FROM PRODUTO WHERE ID_PRODUTO = 'G1'").arg(QLatin1String(coluna)));
        };
        QCOMPARE(valor("DESCRICAO_PRODUTO").toString(),
                 QStringLiteral("TINTA \"ACRÍLICA\" 100% FOSCA D'ÁGUA, GALÃO DE 3,6 L"));
        QCOMPARE(valor("DESCRICAO_RESUMIDA").toString(), QStringLiteral("TINTA \"ACRÍLICA\" 100% FOSCA D'"));
        QCOMPARE(valor("COD_UNIDADE").toString(), QStringLiteral("GL"));
        QCOMPARE(valor("COD_GRUPO").toInt(), 1);
        QCOMPARE(valor("CODIGO_FOR").toInt(), 5);
        QCOMPARE(valor("ESTOQUE_MINIMO").toDouble(), 2.346); // quantities: three decimals
        QCOMPARE(valor("PESO_PRODUTO").toDouble(), 3.6);
        QCOMPARE(valor("PRECO_CUSTO").toDouble(), 1.2346); // amounts: four
        QCOMPARE(valor("DESCONTO_MAXIMO").toDouble(), 5.0);
        QCOMPARE(valor("ATIVO").toString(), QStringLiteral("N"));
        QCOMPARE(valor("GERA_COMPROVANTE").toString(), QStringLiteral("S"));
        QCOMPARE(valor("LAVAVEL").toString(), QStringLiteral("SIM"));
        QCOMPARE(valor("OBS_PRODUTO").toString(), QStringLiteral("Linha 1\nLinha 2"));
        QCOMPARE(valor("DATA_CADASTRO").toDate(), QDate(2024, 2, 29));
        QCOMPARE(valor("ESTOQUE_CONTABIL").toDouble(), 0.0);
        QVERIFY(valor("IMAGEM").isNull());

        // Shown again as stored; on "Alterar" the description no longer
        // overwrites the short one.
        auto alterar = abrir(QStringLiteral("Alterar"), QStringLiteral("G1"));
        QCOMPARE(alterar->edtDescricaoGrupo->text(), QStringLiteral("FERRAGENS"));
        QCOMPARE(alterar->edtNomeFornecedor->text(), QStringLiteral("DISTRIBUIDORA CINCO"));
        QCOMPARE(alterar->cmbbxUnidade->currentText(), QStringLiteral("GL"));
        QCOMPARE(alterar->dtedtDataCadastro->date(), QDate(2024, 2, 29));
        QVERIFY(!alterar->chckbxAtivo->isChecked());
        QVERIFY(alterar->chckbxLavavel->isChecked());
        QCOMPARE(alterar->crrncedtPrecoCusto->value(), Money::fromUnits(12346));
        QCOMPARE(alterar->crrncedtPrecoCusto->text(), QStringLiteral("1,2346"));
        alterar->edtDescricaoProduto->setText(QStringLiteral("TINTA"));
        QCOMPARE(alterar->edtAbreviada->text(), QStringLiteral("TINTA \"ACRÍLICA\" 100% FOSCA D'"));
    }

    void valorQueNaoENumero()
    {
        qel::msg::ScriptedAnswers respostas;
        auto form = abrir(QStringLiteral("Incluir"));
        preencher(*form, QStringLiteral("N1"));
        substituir(form->crrncedtPrecoVista, QStringLiteral("1,2,3"));
        form->btbtnIncluir->click();
        QCOMPARE(respostas.texts(), QStringList{kFalha});
        QCOMPARE(respostas.shown().constFirst().kind, qel::msg::Kind::Plain);
        QVERIFY(form->isVisible());
        QCOMPARE(form->edtCodigoProduto->text(), QStringLiteral("N1"));
        QCOMPARE(contar("SELECT COUNT(*) FROM PRODUTO"), 0);

        respostas.clear();
        substituir(form->crrncedtPrecoVista, QStringLiteral("12,5"));
        form->btbtnIncluir->click();
        QCOMPARE(respostas.texts(), QStringList());
        QCOMPARE(scalar(db(), "SELECT PRECO_VENDA FROM PRODUTO WHERE ID_PRODUTO = 'N1'").toDouble(), 12.5);
    }

    // ---- the ways the form opens

    void f5IncluirNovoDaPesquisaRapida()
    {
        search::definirPermissaoInclusao([](const QString &) { return true; });
        produto(QStringLiteral("Q1"), 0, 0);
        TfrmPesquisaRapidaPadrao pesquisa;
        const search::PerfilPesquisa perfil = search::perfilPesquisa(search::Entidade::Produto);
        const QList<int> &l = perfil.larguras;
        pesquisa.ConfigurarPesquisa(perfil.titulo, perfil.tabela, perfil.orderBy, perfil.where, perfil.campos,
                                    perfil.campos, perfil.titulos, perfil.numColunas, l.value(0), l.value(1),
                                    l.value(2), l.value(3), l.value(4), l.value(5), l.value(6), l.value(7));
        pesquisa.show();
        testkit::FormDriver driver;
        QString titulo, codigo, botao;
        driver.quando<TfrmCadastroProduto>([&](TfrmCadastroProduto &f) {
            titulo = f.windowTitle();
            codigo = f.edtCodigoProduto->text();
            botao = f.btbtnIncluir->text();
            f.btbtnFechar->click();
        });
        QTest::keyClick(&pesquisa, Qt::Key_F5);
        QVERIFY(driver.cumprido());
        QCOMPARE(titulo, QStringLiteral("Cadastro de Produtos [Incluir]"));
        QCOMPARE(botao, QStringLiteral("Incluir"));
        QVERIFY(codigo.isEmpty());
        search::definirPermissaoInclusao(nullptr);
    }

    void navegadorDeProdutos()
    {
        produto(QStringLiteral("B1"), 0, 0);
        TfrmPesquisaPadrao navegador;
        search::configurarPesquisaPadrao(navegador, search::pesquisaPadrao(search::PesquisaPadrao::Produtos));
        QCOMPARE(navegador.textoColuna(0), QStringLiteral("B1"));
        testkit::FormDriver driver;
        QString titulo, descricao;
        driver.quando<TfrmCadastroProduto>([&](TfrmCadastroProduto &f) {
            titulo = f.windowTitle();
            descricao = f.edtDescricaoProduto->text();
            f.btbtnFechar->click();
        });
        navegador.ExecutarOperacao(QStringLiteral("Consultar"));
        QVERIFY(driver.cumprido());
        QCOMPARE(titulo, QStringLiteral("Cadastro de Produtos [Consultar]"));
        QCOMPARE(descricao, QStringLiteral("PRODUTO DE TESTE"));
    }

    // ---- the controls, and how the form looks

    void controles()
    {
        produto(QStringLiteral("90"), 1, 1);
        qel::msg::ScriptedAnswers respostas;
        const QString texto = cadastroteste::dumpOperacoes<TfrmCadastroProduto>(QStringLiteral("90"));
        QCOMPARE(respostas.texts(), QStringList());
        golden::comparar(texto, QStringLiteral("master/expected/TfrmCadastroProduto.txt"));
    }

    void aparencia()
    {
        alteraEstoque(true);
        produto(QStringLiteral("91"), 4, 4);
        run(db(), "UPDATE PRODUTO SET IMAGEM = ? WHERE ID_PRODUTO = '91'",
            {bytesDe(jpegDeTeste(QStringLiteral("aparencia.jpg"), QSize(400, 300)))});
        auto form = abrir(QStringLiteral("Alterar"), QStringLiteral("91"));
        form->edtCodigoProduto->setFocus();
        QTest::keyClick(form->edtCodigoProduto, Qt::Key_E, Qt::ControlModifier);
        testkit::capturar(*form, QStringLiteral("TfrmCadastroProduto"),
                          {form->edtCodigoProduto, form->edtDescricaoProduto, form->cmbedtCodigoGrupo,
                           form->edtDescricaoGrupo, form->cmbedtCodigoFornecedor, form->edtNomeFornecedor,
                           form->crrncedtPrecoVista, form->crrncedtEstoqueContabil, form->crrncedtEstoqueFisico,
                           form->imgFoto, form->btbtnAdicionaFoto, form->mmObs, form->btbtnIncluir});
    }
};

QTEST_MAIN(TestCadastroProduto)
#include "tst_cadastro_produto.moc"
