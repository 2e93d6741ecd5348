// The counter's stored sales, driven as the salesperson does over a real
// database: a quote stored, stored again and made a sale (stock moved once),
// F8 (only the user's own sales for someone who is not an administrator),
// F9, opening per status and "Abrir", a line whose code is no number, and
// "Cancelar (F4)" deleting a sale with its items, titles and credits but
// never a received title, a debit or a manual cash row, nor a sale another
// workstation changed meanwhile (refused and told, the sale kept on screen).

#include "BalcaoTeste.h"
#include "FechamentoTeste.h"

#include "app/untPrincipal.h"
#include "kit/acesso/untAcessoSenha.h"
#include "kit/dialogs/untMensagens.h"
#include "kit/search/AberturaDocumentos.h"
#include "kit/search/untPesquisaRapidaPadrao.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/Messages.h"
#include "sales/balcao/untControleVenda.h"
#include "sales/balcao/untFecharVenda.h"
#include "sales/balcao/untPesquisaAvancadaOrcamento.h"
#include "sales/ServicosVenda.h"
#include "sales/Vendas.h"
#include "support/FormDriver.h"
#include "support/JanelaPrincipal.h"
#include "support/LojaTeste.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

using namespace fechamentoteste;
using balcaoteste::abrir;

namespace {

// The choice of "Salvar (F5)": 1 "&Orçamento", 2 "&Venda", 0 "&Cancelar".
void escolha(testkit::FormDriver &driver, int botao)
{
    driver.quando<TfrmMensagens>([botao](TfrmMensagens &d) {
        (botao == 1 ? d.btnOrcamento : botao == 2 ? d.btnVenda : d.btbtnCancelar)->click();
    });
}

} // namespace

class TestVendasGravadas : public QObject {
    Q_OBJECT

    std::unique_ptr<testkit::LojaTeste> m_loja;
    QStringList m_impressos;

    fb::Connection &db() { return m_loja->conexao(); }

    // "Novo" with MARIA's password and the lines typed.
    void vender(TfrmControleVenda &f, const QList<std::pair<QString, int>> &linhas)
    {
        testkit::FormDriver driver;
        senha(driver, QStringLiteral("222"));
        f.btbtnAbrirVenda->click();
        QVERIFY(driver.cumprido());
        ativar(f);
        for (const auto &[produto, quantidade] : linhas) {
            f.edtProduto->setText(produto);
            f.edtProdutoExit();
            f.crrncedtQuantidade->setValue(qel::Money::fromWhole(quantidade));
            f.btbtnAddItem->click();
        }
        QCOMPARE(f.sessao().ClienteItens().recordCount(), linhas.size());
    }

    bool ocioso(TfrmControleVenda &f) { return f.btbtnAbrirVenda->isEnabled() && !f.btbtnCancelaVenda->isEnabled(); }

    // By code: rows deleted and inserted again have no stored order the
    // engine keeps (their place depends on when old versions are collected).
    QString itens(qint64 numero)
    {
        return scalar(db(), "SELECT LIST(ID_PRODUTO || ':' || CAST(QUANTIDADE AS INTEGER) || ':' || ORCAMENTO, ' ') "
                            "FROM (SELECT ID_PRODUTO, QUANTIDADE, ORCAMENTO FROM ITEM_VENDA WHERE ID_CONTROLE = ? ORDER BY ID_PRODUTO)",
                      {numero})
            .toString();
    }

    // A stored sale written as a finished closing leaves it: header, lines,
    // two titles (one received when `recebido`), a credit, plus a debit and a
    // manual row of the same number that are not the sale's to remove.
    qint64 vendaFinalizada(int usuario, bool recebido = false)
    {
        run(db(), "INSERT INTO VENDA (STATUS, ID_USUARIO, CODIGO_CLI, DATA, HORA, TOTAL_VENDA, COD_PAGAMENTO, "
                  "COD_PAGAMENTO2, TIPO_VENDA, DATA_FINALIZADO) VALUES ('FINALIZADO', ?, 50, CURRENT_DATE, "
                  "CURRENT_TIME, 33, 2, 0, 'N', CURRENT_TIMESTAMP)",
            {usuario});
        const qint64 n = scalar(db(), "SELECT MAX(ID_CONTROLE) FROM VENDA").toLongLong();
        run(db(), "INSERT INTO ITEM_VENDA (ID_CONTROLE, ID_PRODUTO, DESCRICAO_PROD, QUANTIDADE, VALOR_UNITARIO, "
                  "TOTAL_UNITARIO, TIPO, ORCAMENTO) VALUES (?, 'ABC', 'PECA SEM NUMERO', 1, 3, 3, 'N', 'N')",
            {n});
        run(db(), "INSERT INTO ITEM_VENDA (ID_CONTROLE, ID_PRODUTO, DESCRICAO_PROD, QUANTIDADE, VALOR_UNITARIO, "
                  "TOTAL_UNITARIO, TIPO, ORCAMENTO) VALUES (?, '12', 'TORNEIRA', 1, 12, 12, 'N', 'N')",
            {n});
        const char *titulo = "INSERT INTO CONTA_RECEBER (CODIGO_CLI, NUMERO_PEDIDO, PARCELA, STATUS, VALOR, DIAS, "
                             "DATA_LANCAMENTO, DATA_VENCIMENTO, COD_PAGAMENTO) VALUES (50, ?, ?, ?, 15, 30, "
                             "CURRENT_DATE, CURRENT_DATE + 30, 2)";
        run(db(), titulo, {n, 1, recebido ? "P" : "N"});
        run(db(), titulo, {n, 2, "N"});
        const char *caixa = "INSERT INTO CAIXA (DESCRICAO, DATA, NUMERO_PEDIDO, CREDITO, DEBITO, AUTOMATICO, "
                            "COD_PAGAMENTO, ID_PLANO_CONTA) VALUES (?, CURRENT_DATE, ?, ?, ?, ?, 1, (SELECT "
                            "MIN(ID_PLANO_CONTA) FROM PLANO_CONTA))";
        run(db(), caixa, {QStringLiteral("VENDA REF. PEDIDO N. %1").arg(n), n, 3.0, QVariant(), "S"});
        run(db(), caixa, {"TROCO DEVOLVIDO", n, QVariant(), 2.0, "N"});
        run(db(), caixa, {"LANCAMENTO MANUAL", n, 5.0, QVariant(), "N"});
        return n;
    }

private slots:
    void initTestCase() { m_loja = std::make_unique<testkit::LojaTeste>(); }
    void cleanupTestCase() { m_loja.reset(); }

    void init()
    {
        preparar(db());
        run(db(), "DELETE FROM DADOSEMPRESA");
        run(db(), "INSERT INTO DADOSEMPRESA (FANTASIA, CLIENTE_INICIO_VENDA, SENHA_ALTERA_VENDA) VALUES ('LOJA', 'N', "
                  "'N')");
        registrarImpressos(m_impressos);
    }

    void cleanup() { vendas::restaurarServicos(); }

    void orcamentoDeNovoEVenda()
    {
        qel::msg::ScriptedAnswers respostas;
        auto f = abrir();
        vender(*f, {{"9", 2}, {"12", 1}});
        {
            testkit::FormDriver driver;
            escolha(driver, 1);
            f->btbtnFecharVenda->click();
            QVERIFY(driver.cumprido());
        }
        ativar(*f);
        const qint64 n = scalar(db(), "SELECT MAX(ID_CONTROLE) FROM VENDA").toLongLong();
        QCOMPARE(m_impressos, QStringList{"recibo " + QString::number(n)});
        QVERIFY(ocioso(*f));
        QCOMPARE(respostas.texts(), QStringList()); // no deletion question
        QCOMPARE(scalar(db(), "SELECT STATUS || ' ' || C.NOME_CLI || ' ' || COD_PAGAMENTO || ' ' || "
                              "COALESCE(COD_PAGAMENTO2, '-') || ' ' || CAST(DESCONTO AS INTEGER) || ' ' || CAST(FRETE AS INTEGER) || ' ' || "
                              "CAST(TOTAL_VENDA AS NUMERIC(9,2)) || ' ' || ID_USUARIO FROM VENDA V JOIN CLIENTE C ON "
                              "C.CODIGO_CLI = V.CODIGO_CLI")
                     .toString(),
                 QStringLiteral("ORÇAMENTO CLIENTE BALCAO 1 - 0 0 30.00 2"));
        QCOMPARE(itens(n), QStringLiteral("12:1:S 9:2:S"));
        QCOMPARE(estoque(db(), "9"), 100.0); // a quote moves no stock

        // Opened and stored again as a quote: the same row, the lines replaced.
        f->CarregarVenda(QString::number(n));
        QCOMPARE(f->lblStatus->text(), QStringLiteral("ORÇAMENTO"));
        f->edtProduto->setText(QStringLiteral("8"));
        f->edtProdutoExit();
        f->btbtnAddItem->click();
        {
            testkit::FormDriver driver;
            escolha(driver, 1);
            f->btbtnFecharVenda->click();
            QVERIFY(driver.cumprido());
        }
        ativar(*f);
        QCOMPARE(scalar(db(), "SELECT COUNT(*) || ' ' || MAX(ID_CONTROLE) FROM VENDA").toString(),
                 QStringLiteral("1 %1").arg(n));
        QCOMPARE(itens(n), QStringLiteral("12:1:S 8:1:S 9:2:S"));
        QCOMPARE(respostas.texts(), QStringList());

        // "&Cancelar" in the choice: nothing happens.
        f->CarregarVenda(QString::number(n));
        {
            testkit::FormDriver driver;
            escolha(driver, 0);
            f->btbtnFecharVenda->click();
            QVERIFY(driver.cumprido());
        }
        ativar(*f);
        QVERIFY(!ocioso(*f));
        QCOMPARE(f->sessao().ClienteItens().recordCount(), 3);

        // "&Venda": the closing gets the stored values; finished, the stock moves once.
        bool novaNoFechamento = true;
        {
            testkit::FormDriver driver;
            escolha(driver, 2);
            driver.quando<TfrmFecharVenda>([&](TfrmFecharVenda &c) {
                novaNoFechamento = c.NovaVenda;
                testkit::FormDriver dentro;
                senha(dentro, QStringLiteral("222")); // FINALIZAR
                respostas.answerYes().answerNo();     // finish; no receipt
                c.btbtnFechaVenda->click();
            });
            f->btbtnFecharVenda->click();
            QVERIFY(driver.cumprido());
        }
        ativar(*f);
        QVERIFY(!novaNoFechamento);
        QVERIFY(ocioso(*f));
        QCOMPARE(scalar(db(), "SELECT STATUS FROM VENDA").toString(), QStringLiteral("FINALIZADO"));
        QCOMPARE(itens(n), QStringLiteral("12:1:N 8:1:N 9:2:N"));
        QCOMPARE(estoque(db(), "9"), 98.0);
        QCOMPARE(estoque(db(), "8"), 99.0);
        QCOMPARE(creditos(db(), n), QStringLiteral("VENDA REF. PEDIDO N. %1 38.00 1").arg(n));
    }

    void localizarAbrirEStatus()
    {
        const qint64 daMaria = vendaFinalizada(2);
        const qint64 doAdmin = vendaFinalizada(1);
        qel::msg::ScriptedAnswers respostas;
        auto f = abrir();
        // Not an administrator: the password, then only the sales that user created.
        int listadas = -1;
        {
            testkit::FormDriver driver;
            senha(driver, QStringLiteral("222"));
            driver.quando<TfrmPesquisaRapidaPadrao>([&](TfrmPesquisaRapidaPadrao &p) {
                listadas = p.resultado().rowCount();
                p.RetornoCodigo = p.textoColuna(0);
                p.accept();
            });
            QTest::keyClick(f->btbtnAbrirVenda, Qt::Key_F8);
            QVERIFY(driver.cumprido());
        }
        ativar(*f);
        QCOMPARE(listadas, 1);
        QCOMPARE(f->edtNumeroVenda->text(), QString::number(daMaria));
        // Finished: no line added or deleted until "Abrir"; the "ABC" line is there.
        QCOMPARE(f->lblStatus->text(), QStringLiteral("FINALIZADO"));
        QCOMPARE(f->sessao().ClienteItens().recordCount(), 2);
        QVERIFY(!f->btbtnAddItem->isEnabled());
        QVERIFY(!f->btbtnExcluirItem->isEnabled());
        QVERIFY(f->btbtnAbrir->isEnabled());
        QVERIFY(f->mskedtDataFinalizado->isReadOnly());
        f->btbtnAbrir->click();
        QCOMPARE(f->lblStatus->text(), QStringLiteral("ABERTO"));
        QVERIFY(f->btbtnAddItem->isEnabled());
        QVERIFY(f->btbtnExcluirItem->isEnabled());
        QVERIFY(!f->mskedtDataFinalizado->isReadOnly());
        QCOMPARE(scalar(db(), "SELECT STATUS FROM VENDA WHERE ID_CONTROLE = ?", {daMaria}).toString(),
                 QStringLiteral("FINALIZADO")); // nothing written

        // A finished sale goes straight to the closing; cancelled, it stays on screen.
        {
            testkit::FormDriver driver;
            driver.quando<TfrmFecharVenda>([](TfrmFecharVenda &c) { c.btbtnCancelar->click(); });
            f->btbtnFecharVenda->click();
            QVERIFY(driver.cumprido());
            QCOMPARE(driver.inesperados(), QStringList());
        }
        ativar(*f);
        QCOMPARE(f->edtNumeroVenda->text(), QString::number(daMaria));

        // F9: the advanced search's number is opened.
        f->sessao().NovaVenda = true;
        f->btbtnCancelaVenda->click();
        {
            testkit::FormDriver driver;
            driver.quando<TfrmPesquisaAvancadaOrcamento>([&](TfrmPesquisaAvancadaOrcamento &p) {
                p.NumeroVenda = QString::number(doAdmin);
                p.accept();
            });
            QTest::keyClick(f->btbtnAbrirVenda, Qt::Key_F9);
            QVERIFY(driver.cumprido());
        }
        ativar(*f);
        QCOMPARE(f->edtNumeroVenda->text(), QString::number(doAdmin));
        QCOMPARE(respostas.texts(), QStringList());
    }

    // The program's opener (main window's F5, the purchase history): the
    // counter with that sale loaded.
    void abertaPorOutroFormulario()
    {
        const qint64 n = vendaFinalizada(2);
        testkit::JanelaPrincipal principal(m_loja->dados(), vendas::registrarVendas);
        TfrmPrincipal &janela = *principal;
        principal.entrar(1, QStringLiteral("ADMIN"));
        QString numero, status;
        testkit::FormDriver driver;
        driver.quando<TfrmControleVenda>([&](TfrmControleVenda &f) {
            numero = f.edtNumeroVenda->text();
            status = f.lblStatus->text();
            f.reject();
        });
        const bool aberta = vendas::AbrirVenda(&janela, n);
        vendas::registrarAberturaVenda({});
        QVERIFY(aberta);
        QVERIFY(driver.cumprido());
        QCOMPARE(numero, QString::number(n));
        QCOMPARE(status, QStringLiteral("FINALIZADO"));
    }

    void excluir_data()
    {
        QTest::addColumn<QString>("resposta");
        QTest::addColumn<QString>("senhaDada");
        QTest::addColumn<bool>("recebido");
        QTest::addColumn<bool>("excluida");
        QTest::addColumn<bool>("concorrente"); // finished again by another workstation once on screen
        QTest::newRow("administrador") << "S" << "111" << false << true << false;
        QTest::newRow("não") << "N" << "" << false << false << false;
        QTest::newRow("quem não é administrador") << "S" << "222" << false << false << false;
        QTest::newRow("título recebido") << "-" << "" << true << false << false;
        QTest::newRow("finalizada por outra estação") << "S" << "111" << false << false << true;
    }
    void excluir()
    {
        QFETCH(QString, resposta);
        QFETCH(QString, senhaDada);
        QFETCH(bool, recebido);
        QFETCH(bool, excluida);
        QFETCH(bool, concorrente);
        const qint64 n = vendaFinalizada(2, recebido);
        const double abc = estoque(db(), "ABC");
        qel::msg::ScriptedAnswers respostas;
        auto f = abrir();
        f->CarregarVenda(QString::number(n));
        QCOMPARE(f->edtNumeroVenda->text(), QString::number(n));
        if (concorrente)
            run(db(), "UPDATE VENDA SET STATUS = 'FINALIZADO', DATA_FINALIZADO = DATA_FINALIZADO + 1, TOTAL_VENDA = 34 "
                      "WHERE ID_CONTROLE = ?",
                {n});
        testkit::FormDriver driver;
        if (resposta == QLatin1String("S")) {
            respostas.answerYes();
            senha(driver, senhaDada);
        } else if (resposta == QLatin1String("N")) {
            respostas.answerNo();
        }
        f->btbtnCancelaVenda->click();
        QVERIFY(driver.cumprido());
        ativar(*f);
        if (concorrente) {
            // Refused and told; the sale stays on screen.
            QCOMPARE(respostas.texts().size(), 2);
            QCOMPARE(respostas.texts().last(), QStringLiteral("Este registro foi alterado ou excluído por outro usuário"));
            QVERIFY(!ocioso(*f));
            QCOMPARE(f->edtNumeroVenda->text(), QString::number(n));
            QCOMPARE(f->sessao().ClienteItens().recordCount(), 2);
        } else {
            QVERIFY(ocioso(*f)); // deleted or kept by the answer, the counter is reset
        }
        QCOMPARE(respostas.texts().first(), recebido ? QStringLiteral("Esta venda possui parcelas recebidas! Tecle <ENTER>.")
                                                     : QStringLiteral("Deseja excluir a Venda do Sistema?"));
        const QString resto = scalar(db(), "SELECT (SELECT COUNT(*) FROM VENDA) || '/' || (SELECT COUNT(*) FROM "
                                           "ITEM_VENDA) || '/' || (SELECT COUNT(*) FROM CONTA_RECEBER) || '/' || "
                                           "(SELECT LIST(DESCRICAO, ', ') FROM (SELECT DESCRICAO FROM CAIXA ORDER BY ID)) "
                                           "FROM RDB$DATABASE")
                                  .toString();
        if (excluida) {
            QCOMPARE(resto, QStringLiteral("0/0/0/TROCO DEVOLVIDO, LANCAMENTO MANUAL"));
            QCOMPARE(estoque(db(), "ABC"), abc + 1); // the stock comes back
        } else {
            QCOMPARE(resto, QStringLiteral("1/2/2/VENDA REF. PEDIDO N. %1, TROCO DEVOLVIDO, LANCAMENTO MANUAL").arg(n));
            QCOMPARE(estoque(db(), "ABC"), abc);
        }
    }
};

QTEST_MAIN(TestVendasGravadas)
#include "tst_vendasgravadas.moc"
