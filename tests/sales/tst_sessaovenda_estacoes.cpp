// Two workstations on one Firebird server: the product a counter looked up is
// a value of its own, so another workstation changing the product, or another
// form reusing the shared chain, between the lookup and the add changes
// nothing in the line; the next lookup shows the new values.

#include "data/untDados.h"
#include "platform/dataset/ClientDataSet.h"
#include "ProdutosVenda.h"
#include "sales/balcao/SessaoVenda.h"
#include "support/FirebirdServer.h"
#include "support/TestEnv.h"
#include "util/untBiblioteca.h"

#include <QtTest>

using shopsql::run;
using vendas::Money;

class TestSessaoVendaEstacoes : public QObject {
    Q_OBJECT

    testdb::FirebirdServer m_servidor;
    fb::ConnectionParams m_parametros;
    std::unique_ptr<TDados> m_dados;

private slots:
    void initTestCase()
    {
        QVERIFY2(m_servidor.start(), qPrintable(m_servidor.errorString()));
        m_parametros = m_servidor.createDatabase(QStringLiteral("loja"), true);
        DefinirPastaPrograma(testenv::processTempDir());
        m_dados = std::make_unique<TDados>();
        Dados = m_dados.get();
        m_dados->Conexao.attach(m_parametros);
        produtosvenda::criar(m_dados->Conexao);
    }

    void cleanupTestCase()
    {
        m_dados->fecharCadeias();
        m_dados->Conexao.detach();
        m_dados.reset();
    }

    void produtoConsultadoEUmValor()
    {
        vendas::SessaoVenda sessao(m_dados->Conexao);
        sessao.LerConfiguracao();
        sessao.Reiniciar();
        QVERIFY(sessao.IniciarVendaComSenha(QStringLiteral("2")));
        QCOMPARE(sessao.ConsultarProduto(QStringLiteral("1")), vendas::ResultadoConsulta::Encontrado);
        sessao.Entrada.quantidade = Money::fromWhole(2);
        sessao.CalcularItem();

        // The other workstation raises the price and renames the product.
        fb::Connection outra;
        outra.attach(m_parametros);
        run(outra, "UPDATE PRODUTO SET PRECO_VENDA = 70, DESCRICAO_RESUMIDA = 'PARAFUSO NOVO' WHERE ID_PRODUTO = '1'");
        outra.detach();
        // Another form of this workstation uses the shared chain.
        ds::ClientDataSet &auxiliar = *Dados->ClienteAuxiliar;
        auxiliar.close();
        auxiliar.setSql(QStringLiteral("select * from PRODUTO where ID_PRODUTO = :ID"));
        auxiliar.setParam(QStringLiteral("ID"), QStringLiteral("2"));
        auxiliar.open();

        QCOMPARE(sessao.AdicionarItem([](const QString &) { return true; }), vendas::ResultadoAdicao::Adicionado);
        ds::ClientDataSet &itens = sessao.ClienteItens();
        QCOMPARE(itens.fieldByName(QStringLiteral("VALOR_UNITARIO")).asMoney(), Money::fromWhole(50));
        QCOMPARE(itens.fieldByName(QStringLiteral("TOTAL_UNITARIO")).asMoney(), Money::fromWhole(100));
        QCOMPARE(itens.fieldByName(QStringLiteral("DESCRICAO_PROD")).asString(), QStringLiteral("PARAF SEXT INOX"));

        QCOMPARE(sessao.ConsultarProduto(QStringLiteral("1")), vendas::ResultadoConsulta::Encontrado);
        QCOMPARE(sessao.Entrada.preco1, Money::fromWhole(70));
        QCOMPARE(sessao.ProdutoAtual->descricaoResumida, QStringLiteral("PARAFUSO NOVO"));
        auxiliar.close();
    }
};

QTEST_MAIN(TestSessaoVendaEstacoes)
#include "tst_sessaovenda_estacoes.moc"
