// Stock transfer and adjustment over a real database: the balances each mode
// changes, the keys that choose the mode, and the write from the values read
// at the look-up: both products or neither, and a product another
// workstation moved in between is refused, never overwritten.

#include "sales/estoque/untControleAcertoEstoque.h"
#include "sales/estoque/untControleTransferenciaEstoque.h"

#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/Messages.h"
#include "platform/widgets/SearchEdit.h"
#include "sales/EstoqueTeste.h"
#include "support/Captura.h"
#include "support/Concorrencia.h"
#include "support/GatilhoTeste.h"
#include "support/LojaTeste.h"
#include "support/WidgetDump.h"

#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using estoqueteste::Saldos;
using qel::Money;
using shopsql::run;

Q_DECLARE_METATYPE(Saldos)

namespace {

Money m(double valor)
{
    return Money::fromDouble(valor);
}

} // namespace

class TestSaldoProduto : public QObject {
    Q_OBJECT

    std::unique_ptr<testkit::LojaTeste> m_loja;
    fb::Connection &db() { return m_loja->conexao(); }
    Saldos saldos(const char *produto) { return estoqueteste::saldos(db(), QString::fromLatin1(produto)); }

    static void transferir(TfrmControleTransferenciaEstoque &f, const char *de, double sai, const char *para,
                           double entra)
    {
        f.cmbedtCodigoProdutoSaida->setText(QLatin1String(de));
        f.ConsultarSaida();
        f.crrncedtQuantidadeSaida->setValue(m(sai));
        f.cmbedtCodigoProdutoEntrada->setText(QLatin1String(para));
        f.ConsultarEntrada();
        f.crrncedtQuantidadeEntrada->setValue(m(entra));
        f.AtualizarPrevia();
    }

    // A sale of `quantidade` of the product by another workstation, in its
    // own transaction (committed by the caller, or by its end).
    static void vender(fb::Transaction &tx, const char *produto, double quantidade)
    {
        const int venda = shopsql::insertReturning(tx, "INSERT INTO VENDA (CODIGO_CLI, ID_USUARIO, COD_PAGAMENTO) "
                                                       "VALUES (1, 1, 1) RETURNING ID_CONTROLE")
                              .toInt();
        shopsql::run(tx, "INSERT INTO ITEM_VENDA (ID_CONTROLE, ID_PRODUTO, QUANTIDADE, ORCAMENTO) VALUES (?, ?, ?, 'N')",
                     {venda, QLatin1String(produto), quantidade});
    }

private slots:
    void initTestCase() { m_loja = std::make_unique<testkit::LojaTeste>(); }
    void cleanupTestCase() { m_loja.reset(); }
    void init() { estoqueteste::lojaBasica(db()); }

    void transferenciaPorModo_data()
    {
        QTest::addColumn<bool>("somenteFisico");
        QTest::addColumn<double>("sai");
        QTest::addColumn<double>("entra");
        QTest::addColumn<Saldos>("caixa");
        QTest::addColumn<Saldos>("unidade");
        QTest::addColumn<double>("previaNovaSaida");
        QTest::newRow("N: 1 caixa em 12 unidades, os dois saldos") << false << 1.0 << 12.0 << Saldos{49, 49}
                                                                  << Saldos{62, 62} << 49.0;
        QTest::newRow("S (Ctrl+E): só o físico") << true << 1.0 << 12.0 << Saldos{49, 50} << Saldos{62, 50} << 49.0;
        QTest::newRow("saída acima do saldo: fica negativo") << false << 60.0 << 5.0 << Saldos{-10, -10}
                                                            << Saldos{55, 55} << -10.0;
        QTest::newRow("frações a 4 casas") << false << 0.125 << 0.333 << Saldos{49.875, 49.875}
                                           << Saldos{50.333, 50.333} << 49.875;
    }
    void transferenciaPorModo()
    {
        QFETCH(bool, somenteFisico);
        QFETCH(double, sai);
        QFETCH(double, entra);
        QFETCH(Saldos, caixa);
        QFETCH(Saldos, unidade);
        QFETCH(double, previaNovaSaida);
        qel::msg::ScriptedAnswers respostas;
        respostas.answerYes();
        TfrmControleTransferenciaEstoque f;
        f.show();
        QCOMPARE(f.Modo(), QStringLiteral("N"));
        if (somenteFisico) {
            QTest::keyClick(f.cmbedtCodigoProdutoSaida, Qt::Key_E, Qt::ControlModifier);
            QCOMPARE(f.Modo(), QStringLiteral("S"));
            QVERIFY(f.crrncedtEstoqueAtualSaida->styleSheet().contains("red"));
        }
        transferir(f, "CX", sai, "UN", entra);
        QCOMPARE(f.crrncedtEstoqueAtualSaida->value(), m(50));
        QCOMPARE(f.crrncedtEstoqueNovoSaida->value(), m(previaNovaSaida));
        QCOMPARE(f.crrncedtEstoqueNovoEntrada->value(), m(50 + entra));
        f.btbtnSalvar->click();
        QCOMPARE(respostas.texts(), QStringList{"Tem certeza que deseja realizar a transferência informada?"});
        QCOMPARE(saldos("CX"), caixa);
        QCOMPARE(saldos("UN"), unidade);
        // Cleared, mode back to "N" and black.
        QCOMPARE(f.Modo(), QStringLiteral("N"));
        QVERIFY(f.cmbedtCodigoProdutoSaida->text().isEmpty() && f.edtDescricaoProdutoEntrada->text().isEmpty());
        QVERIFY(f.crrncedtEstoqueAtualSaida->styleSheet().isEmpty());
        QCOMPARE(f.tentativasUltimaGravacao(), 1);
    }

    void transferenciaRecusadaOuDesistida()
    {
        qel::msg::ScriptedAnswers respostas;
        TfrmControleTransferenciaEstoque f;
        f.show();
        const QString informe = QStringLiteral("Informe os dados corretamente! Tecle <ENTER.");
        transferir(f, "CX", 1, "CX", 1); // to itself
        f.Salvar();
        QCOMPARE(respostas.texts(), QStringList{informe});
        transferir(f, "CX", 0, "UN", 1);
        f.Salvar();
        transferir(f, "CX", 1, "", 1);
        f.Salvar();
        QCOMPARE(respostas.texts(), (QStringList{informe, informe, informe}));
        respostas.clear();
        transferir(f, "CX", 1, "UN", 1);
        respostas.answerNo();
        f.Salvar();
        QCOMPARE(respostas.texts(), QStringList{"Tem certeza que deseja realizar a transferência informada?"});
        QCOMPARE(saldos("CX"), (Saldos{50, 50}));
        QCOMPARE(f.cmbedtCodigoProdutoSaida->text(), QStringLiteral("CX")); // nothing cleared
        // The reference is not a code here.
        respostas.clear();
        f.cmbedtCodigoProdutoSaida->setText("REF-CX");
        f.ConsultarSaida();
        QCOMPARE(respostas.texts(), QStringList{"Produto não encontrado! Informe corretamente."});
        testkit::compararComEsperado(f, QStringLiteral("sales/expected/TfrmControleTransferenciaEstoque.txt"));
        testkit::capturar(f, QStringLiteral("TfrmControleTransferenciaEstoque"),
                          {f.cmbedtCodigoProdutoSaida, f.crrncedtEstoqueNovoEntrada, f.btbtnSalvar});
    }

    void segundaAtualizacaoFalhaNadaMuda()
    {
        testkit::GatilhoTeste recusa(
            db(), "CREATE TRIGGER T_TESTE_SALDO FOR PRODUTO BEFORE UPDATE AS "
                  "BEGIN IF (NEW.ID_PRODUTO = 'UN') THEN EXCEPTION E_TESTE_SALDO; END",
                  "CREATE EXCEPTION E_TESTE_SALDO 'recusado no teste'");
        qel::msg::ScriptedAnswers respostas;
        respostas.answerYes();
        TfrmControleTransferenciaEstoque f;
        f.show();
        transferir(f, "CX", 1, "UN", 12); // CX is written first, then UN fails
        f.Salvar();
        QCOMPARE(respostas.texts().size(), 2);
        QVERIFY(respostas.texts().at(1).startsWith("Erro inesperado"));
        QCOMPARE(saldos("CX"), (Saldos{50, 50}));
        QCOMPARE(saldos("UN"), (Saldos{50, 50}));
        // Whatever the error, the fields stay as typed for a new try.
        QVERIFY(f.isVisible());
        QCOMPARE(f.cmbedtCodigoProdutoSaida->text(), QStringLiteral("CX"));
        recusa.remover();
    }

    void vendaEntreAConsultaEAGravacaoRecusa()
    {
        qel::msg::ScriptedAnswers respostas;
        respostas.answerYes();
        TfrmControleTransferenciaEstoque f;
        f.show();
        transferir(f, "CX", 1, "UN", 12);
        {
            fb::Connection outra;
            outra.attach(m_loja->parametros());
            fb::Transaction tx(outra);
            vender(tx, "CX", 2);
            tx.commit();
        }
        f.Salvar();
        QCOMPARE(respostas.texts().last(), QStringLiteral("Este registro foi alterado ou excluído por outro usuário"));
        QCOMPARE(saldos("CX"), (Saldos{48, 48})); // the sale only
        QCOMPARE(saldos("UN"), (Saldos{50, 50}));
        QVERIFY(f.isVisible());
        QCOMPARE(f.cmbedtCodigoProdutoEntrada->text(), QStringLiteral("UN"));
    }

    void vendaEmAndamentoEsperaETentaDeNovo()
    {
        // The same, with the sale still open when the transfer writes: the
        // write waits, the conflict is retried, and then refused.
        TDados estacao;
        estacao.Conexao.attach(m_loja->parametros());
        vendas::SaldoProduto saida(*estacao.ClientePrincipal), entrada(*estacao.ClienteAuxiliar);
        QVERIFY(saida.consultar("CX") && entrada.consultar("UN"));
        saida.definir(vendas::retirar(saida.lidos(), m(1), vendas::ModoTransferencia::Ambos));
        entrada.definir(vendas::acrescentar(entrada.lidos(), m(12), vendas::ModoTransferencia::Ambos));
        fb::Connection outra;
        outra.attach(m_loja->parametros());
        fb::Transaction venda(outra);
        vender(venda, "CX", 2);
        data::Gravacao resultado = data::Gravacao::Gravado;
        int tentativas = 0;
        QString falha;
        QVERIFY(testkit::segundaEsperaPelaPrimeira(
            venda,
            [&] {
                const SemMensagemGuard semMensagem(estacao);
                resultado = vendas::gravarSaldos(estacao, {&saida, &entrada}, &tentativas);
            },
            &falha));
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
        QCOMPARE(resultado, data::Gravacao::Fechar);
        QCOMPARE(tentativas, 2);
        QCOMPARE(saldos("CX"), (Saldos{48, 48}));
        QCOMPARE(saldos("UN"), (Saldos{50, 50}));
        estacao.fecharCadeias();
    }

    void acertoPorModo_data()
    {
        QTest::addColumn<int>("tecla"); // 0: none (the preset)
        QTest::addColumn<double>("correcao");
        QTest::addColumn<Saldos>("depois");
        QTest::addColumn<QColor>("cor");
        QTest::newRow("1 (padrão): contábil +5") << 0 << 5.0 << Saldos{100, 105} << QColor(Qt::white);
        QTest::newRow("Ctrl+2 com -3: só o físico") << int(Qt::Key_2) << -3.0 << Saldos{97, 100} << QColor(Qt::yellow);
        QTest::newRow("Ctrl+3: os dois") << int(Qt::Key_3) << 2.5 << Saldos{102.5, 102.5} << QColor(Qt::red);
        QTest::newRow("Ctrl+1 abaixo de zero") << int(Qt::Key_1) << -150.0 << Saldos{100, -50} << QColor(Qt::white);
    }
    void acertoPorModo()
    {
        QFETCH(int, tecla);
        QFETCH(double, correcao);
        QFETCH(Saldos, depois);
        QFETCH(QColor, cor);
        qel::msg::ScriptedAnswers respostas;
        respostas.answerYes();
        TfrmControleAcertoEstoque f;
        f.show();
        QCOMPARE(f.Modo(), QStringLiteral("1"));
        if (tecla)
            QTest::keyClick(f.crrncedtQuantidadeSaida, Qt::Key(tecla), Qt::ControlModifier);
        QCOMPARE(f.corDaBarra(), cor);
        f.cmbedtCodigoProdutoSaida->setText("P1");
        f.ConsultarProduto();
        QCOMPARE(f.edtDescricaoProdutoSaida->text(), QStringLiteral("PARAFUSO"));
        f.crrncedtQuantidadeSaida->setValue(m(correcao));
        f.Salvar();
        QCOMPARE(respostas.texts(), QStringList{"Tem certeza que deseja realizar o acerto de estoque?"});
        QCOMPARE(saldos("P1"), depois);
        QVERIFY(f.cmbedtCodigoProdutoSaida->text().isEmpty());
    }

    void acertoComModoMantidoEZeroRecusado()
    {
        qel::msg::ScriptedAnswers respostas;
        respostas.answerYes().answerYes();
        TfrmControleAcertoEstoque f;
        f.show();
        QTest::keyClick(f.cmbedtCodigoProdutoSaida, Qt::Key_3, Qt::ControlModifier);
        for (int vez = 0; vez < 2; ++vez) {
            f.cmbedtCodigoProdutoSaida->setText("P2");
            f.ConsultarProduto();
            f.crrncedtQuantidadeSaida->setValue(m(-3));
            f.Salvar();
            QCOMPARE(f.Modo(), QStringLiteral("3")); // kept across adjustments
        }
        QCOMPARE(saldos("P2"), (Saldos{94, 94}));
        respostas.clear();
        f.cmbedtCodigoProdutoSaida->setText("P2");
        f.ConsultarProduto();
        f.crrncedtQuantidadeSaida->setValue(Money());
        f.Salvar();
        QCOMPARE(respostas.texts(), QStringList{"Informe os dados corretamente! Tecle <ENTER."});
        QCOMPARE(saldos("P2"), (Saldos{94, 94}));
        testkit::compararComEsperado(f, QStringLiteral("sales/expected/TfrmControleAcertoEstoque.txt"));
        testkit::capturar(f, QStringLiteral("TfrmControleAcertoEstoque"), {f.shpCor, f.crrncedtQuantidadeSaida});
    }
};

QTEST_MAIN(TestSaldoProduto)
#include "tst_saldo_produto.moc"
