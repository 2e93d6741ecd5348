// The save of a service order as the last gate: a customer or payment form
// that names no row and an emission or delivery date the database cannot
// hold are refused with their message before anything is written.

#include "OrdemServicoTeste.h"

#include "data/untDados.h"
#include "platform/widgets/Messages.h"
#include "sales/os/OrdemServico.h"
#include "support/LojaTeste.h"

#include <QtTest>

using qel::Money;

// Each table row makes one save through OrdemServico::gravar and checks its result, the boxes
// shown and the number of rows in ORDESERV. The shop database lives for the whole class, and
// init() runs preparar before each row, so the final count of 0 or 1 speaks for that row's save
// alone.
class TestGravacaoOS : public QObject {
    Q_OBJECT

    std::unique_ptr<testkit::LojaTeste> m_loja;
    fb::Connection &db() { return m_loja->conexao(); }

private slots:
    void initTestCase() { m_loja = std::make_unique<testkit::LojaTeste>(); }
    void cleanupTestCase() { m_loja.reset(); }
    void init() { ordemservicoteste::preparar(db()); }

    void recusada_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("cliente que não existe") << "cliente" << "Cliente não encontrado! Informe corretamente.";
        QTest::newRow("forma de pagamento que não existe")
            << "forma" << "Forma de pagamento não encontrada! Informe corretamente.";
        QTest::newRow("emissão no ano 10000")
            << "emissao" << "A data da ordem de serviço é inválida! Informe corretamente.";
        QTest::newRow("entrega no ano 1") << "entrega" << "A data da ordem de serviço é inválida! Informe corretamente.";
        // The control row. With an empty caso each choice in recusada() takes its valid value, so
        // one order must be stored without a message. Without this row, a gravar that refused
        // everything would pass.
        QTest::newRow("tudo certo") << "" << "";
    }
    void recusada()
    {
        QFETCH(QString, caso);
        QFETCH(QString, mensagem);
        vendas::CabecalhoOS c;
        // A case spoils one field and leaves the rest valid, so the message can only come from
        // that field. The emission case is the day after 9999-12-31.
        c.dataEmissao = caso == "emissao" ? QDate(10000, 1, 1) : QDate(2024, 6, 1);
        c.dataEntrega = caso == "entrega" ? QDate(1, 1, 1) : QDate(2024, 6, 2);
        c.horaEmissao = QTime(9, 0);
        c.cliente = caso == "cliente" ? QStringLiteral("99999") : QString::number(fechamentoteste::kJose);
        vendas::PedidoGravacao pedido;
        pedido.modo = vendas::ModoGravacao::Finalizar;
        pedido.idUsuarioCria = 1;
        pedido.idUsuarioAltera = 1;
        pedido.codPagamento = caso == "forma" ? 999 : fechamentoteste::kCrediario;
        vendas::ItensOS itens;
        pedido.totais = itens.CalcularTotais(Money(), Money(), Money());

        // Must exist before gravar runs, so that the message is collected here and compared below.
        qel::msg::ScriptedAnswers respostas;
        vendas::OrdemServico os(*Dados);
        const vendas::ResultadoGravacaoOS r = os.gravar(c, itens, pedido);
        QCOMPARE(r.gravacao, caso.isEmpty() ? data::Gravacao::Gravado : data::Gravacao::Corrigir);
        QCOMPARE(respostas.texts(), caso.isEmpty() ? QStringList() : QStringList(mensagem));
        QCOMPARE(shopsql::scalar(db(), "SELECT COUNT(*) FROM ORDESERV").toInt(), caso.isEmpty() ? 1 : 0);
    }
};

QTEST_MAIN(TestGravacaoOS)
#include "tst_gravacao_os.moc"
