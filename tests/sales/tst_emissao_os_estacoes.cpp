// Service orders saved by two workstations on one Firebird server: an order
// changed or deleted by another workstation since this one loaded it is not
// overwritten nor inserted again (the message, nothing written, the form
// keeps what was typed), and orders saved while another workstation sells
// the same product lose no stock movement.

#include "OrdemServicoTeste.h"
#include "VendaConcorrente.h"

#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/Messages.h"
#include "platform/widgets/SearchEdit.h"
#include "sales/os/OrdemServico.h"
#include "sales/os/untEmissaoOS.h"
#include "support/FirebirdServer.h"
#include "support/TestEnv.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QThread>
#include <QtTest>

#include <atomic>

using ordemservicoteste::linhas;
using vendaconcorrente::Estacao;
using qel::Money;
using shopsql::run;
using shopsql::scalar;

namespace {

// Runs an order form as workstation B while the stored order is changed, deleted or closed through
// another connection, then reads the tables back through m_db. The conflict tests share one order
// of steps: store an order, load it with abrirEmB(), alter the stored rows, and then let the form
// save or delete. The last test uses no form: two stations write at the same time, and stock and
// row totals are compared once both have finished. Dados decides which station the forms work for,
// so it is set before a form is built and cleared at the end of a form test.
const QString kAlterado = QStringLiteral("Este registro foi alterado ou excluído por outro usuário");

vendas::LinhaOS linhaProduto(const char *codigo, double quant, double valor)
{
    vendas::EntradaProduto e;
    e.codigo = QLatin1String(codigo);
    e.descricao = QStringLiteral("PRODUTO ") + e.codigo;
    e.quant = Money::fromDouble(quant);
    e.valor = Money::fromDouble(valor);
    e.funcionario = QStringLiteral("CARLOS");
    return vendas::ItensOS::linhaProduto(e, {1, QStringLiteral("CARLOS")}, {1, QStringLiteral("ADMIN")});
}

vendas::CabecalhoOS cabecalhoNovo()
{
    vendas::CabecalhoOS c;
    c.dataEmissao = QDate(2024, 6, 1);
    c.horaEmissao = QTime(9, 0);
    c.cliente = QStringLiteral("50");
    c.pagamento = QStringLiteral("CREDIARIO");
    return c;
}

// Totals are computed from the list as it stands at the call, so the lines must already be
// inserted. A line added afterwards would be saved under totals that leave it out.
vendas::PedidoGravacao pedidoDe(const vendas::ItensOS &itens)
{
    vendas::PedidoGravacao p;
    p.idUsuarioCria = 1;
    p.idUsuarioAltera = 1;
    p.totais = itens.CalcularTotais(Money(), Money(), Money());
    p.codPagamento = fechamentoteste::kCrediario;
    return p;
}

} // namespace

class TestEmissaoOSEstacoes : public QObject {
    Q_OBJECT

    testdb::FirebirdServer m_servidor;
    fb::ConnectionParams m_banco;
    // The test's own connection, apart from those of the stations: it prepares data and reads back
    // what was committed, so a check does not depend on what a station still holds in memory.
    fb::Connection m_db;
    std::unique_ptr<Estacao> m_b; // the workstation whose form the test drives

    // The form of workstation B with the stored order loaded.
    std::unique_ptr<TfrmEmissaoOS> abrirEmB(int numos)
    {
        Dados = &m_b->dados;
        auto f = std::make_unique<TfrmEmissaoOS>();
        f->IdUsuarioLogado = 1;
        f->NomeUsuarioLogado = QStringLiteral("ADMIN");
        f->show();
        f->CarregarOrdemServico(QString::number(numos));
        return f;
    }

    // Adds a service of 1 x 10 through the form's own fields and button, so the new line exists
    // only in the form's list until GravarOrdemServico() is called.
    void servicoNoForm(TfrmEmissaoOS &f, const char *descricao)
    {
        f.edtDescricaoServico->setText(QLatin1String(descricao));
        f.crrncedtQuantServico->setValue(Money::fromWhole(1));
        f.crrncedtValorServico->setValue(Money::fromWhole(10));
        f.cmbbxFuncionarioServico->setCurrentText(QStringLiteral("ANA"));
        f.incluirservico->click();
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(m_servidor.start(), qPrintable(m_servidor.errorString()));
        m_banco = m_servidor.createDatabase(QStringLiteral("oficina"), true);
        DefinirPastaPrograma(testenv::processTempDir());
        m_db.attach(m_banco);
        m_b = std::make_unique<Estacao>(m_banco);
    }
    void cleanupTestCase()
    {
        // Connections go before the server: station B first, then the test's own, and the server
        // is stopped when neither is attached any more.
        m_b.reset();
        m_db.detach();
        m_servidor.stop();
    }
    void init() { ordemservicoteste::preparar(m_db); }

    // A and B load one order; A adds a line and saves; B's save is refused.
    void alteradaPorOutraEstacao()
    {
        const int numos = ordemservicoteste::gravarOrdem(m_db, "N");
        auto f = abrirEmB(numos);
        QCOMPARE(f->estado(), vendas::EstadoOS::Carregada);

        {
            // Station A lives only in this block. Its save is committed and its connection closed
            // before B tries, so B meets a finished change and not a lock.
            Estacao a(m_banco);
            vendas::OrdemServico os(a.dados);
            vendas::ItensOS itens;
            const std::optional<vendas::OrdemCarregada> carregada = os.carregar(numos, itens);
            QVERIFY(carregada);
            itens.inserir(linhaProduto("9", 1, 9), 0);
            // A saves under the header it has just loaded, which is still current, so this save
            // has to succeed. The product line it adds brings the order from three lines to four.
            QCOMPARE(os.gravar(carregada->cabecalho, itens, pedidoDe(itens)).gravacao, data::Gravacao::Gravado);
        }
        // The snapshot is taken after A's save and before B's attempt. Comparing with it later
        // proves that the refused save neither removed A's line nor added B's.
        const QString deA = linhas(m_db, numos);
        QVERIFY(deA.contains(QStringLiteral("PRODUTO 9")));
        // Read after A's sale of product 9 has been counted. Had B's refused save put back the old
        // lines, this balance would move even if the order looked right.
        const double estoque9 = fechamentoteste::estoque(m_db, QStringLiteral("9"));

        servicoNoForm(*f, "ALINHAMENTO");
        f->edtModelo->setText(QStringLiteral("GOL G5"));
        qel::msg::ScriptedAnswers respostas;
        QVERIFY(!f->GravarOrdemServico(QStringLiteral("Normal")));
        QCOMPARE(respostas.texts(), QStringList{kAlterado});
        QCOMPARE(linhas(m_db, numos), deA);
        QCOMPARE(fechamentoteste::estoque(m_db, QStringLiteral("9")), estoque9);
        // The vehicle is stored in a table of its own, so the model typed by B is checked
        // separately: a refusal that covered only the order's rows would still let GOL G5 through
        // here.
        QCOMPARE(scalar(m_db, "SELECT MODELO FROM VEICULO WHERE CHAVE = 1").toString(), QStringLiteral("GOL 1.0"));
        // What B typed is still on its form.
        QCOMPARE(f->estado(), vendas::EstadoOS::Carregada);
        // B loaded three lines and typed one, which makes four, with the typed one last at index
        // 3. A's line is not among them, because the refusal does not reload the form.
        QCOMPARE(f->itens().tamanho(), 4);
        QCOMPARE(f->itens().at(3).descricao, QStringLiteral("ALINHAMENTO"));
        QCOMPARE(f->edtModelo->text(), QStringLiteral("GOL G5"));

        // Loaded again, B's change goes on top of A's.
        f->btbtnCancelar->click();
        f->CarregarOrdemServico(QString::number(numos));
        servicoNoForm(*f, "ALINHAMENTO");
        // Drops the refusal recorded above, so that the empty list expected below speaks for the
        // second save alone.
        respostas.clear();
        QVERIFY(f->GravarOrdemServico(QStringLiteral("Normal")));
        QCOMPARE(respostas.texts(), QStringList());
        // Three original lines, A's product and B's service make five. Four would mean that one
        // station's line had replaced the other's.
        QCOMPARE(scalar(m_db, "SELECT COUNT(*) FROM ITENSERV WHERE NUMOS = ?", {numos}).toInt(), 5);
        Dados = nullptr;
    }

    // Deleted by another workstation: the message, and no row comes back.
    void excluidaPorOutraEstacao()
    {
        const int numos = ordemservicoteste::gravarOrdem(m_db, "N");
        auto f = abrirEmB(numos);
        run(m_db, "DELETE FROM ITENSERV WHERE NUMOS = ?", {numos});
        run(m_db, "DELETE FROM ORDESERV WHERE NUMOS = ?", {numos});
        qel::msg::ScriptedAnswers respostas;
        QVERIFY(!f->GravarOrdemServico(QStringLiteral("Normal")));
        QCOMPARE(respostas.texts(), QStringList{kAlterado});
        QCOMPARE(scalar(m_db, "SELECT COUNT(*) FROM ORDESERV").toInt(), 0);
        QCOMPARE(scalar(m_db, "SELECT COUNT(*) FROM ITENSERV").toInt(), 0);
        QCOMPARE(f->itens().tamanho(), 3);

        // Finished on A meanwhile: B's "Excluir Orçam." is refused.
        const int outra = ordemservicoteste::gravarOrdem(m_db, "N");
        f->btbtnCancelar->click();
        f->CarregarOrdemServico(QString::number(outra));
        // The order was still open when B loaded it, so the form cannot know of this change. The
        // refusal has to come from the stored state, not from what is on screen.
        run(m_db, "UPDATE ORDESERV SET FECHADO = 'S' WHERE NUMOS = ?", {outra});
        respostas.clear();
        // Agrees to the confirmation in advance, so the order survives because of the refusal and
        // not because the user said no. The refusal is then looked for as the last message.
        respostas.answerYes();
        f->excluir->click();
        QCOMPARE(respostas.texts().last(), QStringLiteral("O. S. não pode ser excluida! Tecle <ENTER>."));
        QCOMPARE(ordemservicoteste::fechado(m_db, outra), QStringLiteral("S"));
        QCOMPARE(scalar(m_db, "SELECT COUNT(*) FROM ITENSERV WHERE NUMOS = ?", {outra}).toInt(), 3);
        Dados = nullptr;
    }

    // A sells product 1 while B saves orders using it: every movement lands.
    void ordensEVendasDoMesmoProduto()
    {
        constexpr int kRodadas = 25;
        // Both workers update these while running, hence atomics. The counter named vendas hides
        // the namespace of that name, but vendas::OrdemServico below still resolves, since lookup
        // before :: ignores variables.
        std::atomic<int> vendas = 0, ordens = 0, tentativasExtras = 0;
        const double antes = fechamentoteste::estoque(m_db, QStringLiteral("1"));
        const vendaconcorrente::Falhas falhas = vendaconcorrente::emDuasEstacoes(
            m_banco,
            [&](TDados &dados, auto largada) {
                largada();
                for (int i = 0; i < kRodadas; ++i) {
                    if (vendaconcorrente::vender(dados, "1", 2) == data::Gravacao::Gravado)
                        ++vendas;
                    QThread::msleep(QRandomGenerator::global()->bounded(0, 4));
                }
            },
            [&](TDados &dados, auto largada) {
                largada();
                vendas::OrdemServico os(dados);
                for (int i = 0; i < kRodadas; ++i) {
                    vendas::ItensOS itens;
                    itens.inserir(linhaProduto("1", 1, 50), 0);
                    itens.inserir(linhaProduto("2", 1, 40), 0);
                    // One OrdemServico serves all the rounds, so novo() comes before each save to
                    // make every round an order of its own. The row count at the end relies on
                    // this.
                    os.novo();
                    const vendas::ResultadoGravacaoOS r = os.gravar(cabecalhoNovo(), itens, pedidoDe(itens));
                    if (r.gravacao == data::Gravacao::Gravado)
                        ++ordens;
                    // Counts only the repeats: a save that went through at once adds 0, one that
                    // needed three attempts adds 2. The sum is printed and not checked, since it
                    // depends on timing.
                    tentativasExtras += r.tentativas - 1;
                    // The upper bound is exclusive, so the pause is 0 to 3 ms. Varying it keeps
                    // the two loops from settling into a fixed rhythm in which they would no
                    // longer meet.
                    QThread::msleep(QRandomGenerator::global()->bounded(0, 4));
                }
            });
        // Checks stay out of the workers, because a failed QVERIFY or QCOMPARE merely returns from
        // the function it stands in. Failures come back as text and are looked at first, before
        // the counts they would upset.
        QVERIFY2(falhas.a.isEmpty(), qPrintable(falhas.a));
        QVERIFY2(falhas.b.isEmpty(), qPrintable(falhas.b));
        qInfo("%d vendas, %d ordens, %d tentativas repetidas por conflito", int(vendas), int(ordens),
              int(tentativasExtras));
        QCOMPARE(int(vendas), kRodadas);
        QCOMPARE(int(ordens), kRodadas);
        // With 25 rounds the sales take 50 and the orders 25, so the balance must fall by exactly
        // 75. A smaller fall means that one station overwrote a balance written by the other.
        QCOMPARE(fechamentoteste::estoque(m_db, QStringLiteral("1")), antes - 2.0 * kRodadas - kRodadas);
        QCOMPARE(scalar(m_db, "SELECT COUNT(*) FROM ITENSERV").toInt(), 2 * kRodadas);
    }
};

QTEST_MAIN(TestEmissaoOSEstacoes)
#include "tst_emissao_os_estacoes.moc"
