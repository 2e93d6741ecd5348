// The sale session over a real database: the product lookup (code,
// reference, bar code, then literal description, active products only), the
// stock rules counting what the lines already hold, merging, the line
// description, deleting and reducing lines, the stored sale's stock, and a
// session that writes nothing at all.

#include "data/untDados.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/firebird/BulkInsert.h"
#include "platform/firebird/Transaction.h"
#include "ProdutosVenda.h"
#include "sales/balcao/SessaoVenda.h"
#include "support/LojaTeste.h"

#include <QtTest>

using shopsql::run;
using shopsql::scalar;
using vendas::Money;
using vendas::ResultadoAdicao;
using vendas::ResultadoConsulta;
using vendas::SaidaQuantidade;
using vendas::SessaoVenda;

Q_DECLARE_METATYPE(vendas::ResultadoConsulta)
Q_DECLARE_METATYPE(vendas::SaidaQuantidade)

namespace {

Money m(double v)
{
    return Money::fromDouble(v);
}

// Answers the session's questions in order and records them.
struct Respostas {
    // Used front to back, and refilled by the tests between calls. With nothing left the answer is
    // No, so an unforeseen question neither breaks takeFirst nor passes for a Yes.
    QList<bool> fila;
    QStringList feitas;
    vendas::Pergunta pergunta()
    {
        // The function holds this, so the Respostas must outlive the call it is passed to; it
        // reads the queue when the question comes, not when the function is made.
        return [this](const QString &texto) {
            feitas << texto;
            return fila.isEmpty() ? false : fila.takeFirst();
        };
    }
};

} // namespace

// The database is shared by all tests and keeps what they store, whereas each test works on a
// session of its own. A test that adds rows or writes Config.ini therefore has to clear them away
// or run last.
class TestSessaoVenda : public QObject {
    Q_OBJECT

    std::unique_ptr<testkit::LojaTeste> m_loja;
    // Works on the shop's connection, so it goes before m_loja. novaVenda replaces it, and a
    // reference returned by an earlier call is then no longer valid.
    std::unique_ptr<SessaoVenda> m_sessao;

    fb::Connection &db() { return m_loja->conexao(); }

    // A new sale of user 2, with the settings of a default Config.ini.
    SessaoVenda &novaVenda()
    {
        m_sessao = std::make_unique<SessaoVenda>(db());
        m_sessao->LerConfiguracao();
        // Reiniciar has to come before the start: it sets the user and the sale number back to
        // nothing, as reinicioLimpaTudo shows.
        m_sessao->Reiniciar();
        // QVERIFY returns without a value and cannot be used here, so a missing user ends the
        // program; without a started sale the tests would fail for the wrong reason.
        if (!m_sessao->IniciarVendaComSenha(QStringLiteral("2")))
            qFatal("user 2 missing");
        return *m_sessao;
    }

    // Looks the product up and types quantity (and optionally a discount).
    static void entrar(SessaoVenda &s, const QString &produto, double quantidade, double desconto = 0)
    {
        // On a mismatch this returns from the helper only: the failure is recorded, but the
        // calling test goes on.
        QCOMPARE(s.ConsultarProduto(produto), ResultadoConsulta::Encontrado);
        s.Entrada.quantidade = m(quantidade);
        s.Entrada.desconto = m(desconto);
        // The discount counts as the last thing typed, so the unit price follows from it: 50 with
        // 10 becomes 45 as a percentage, or 40 when Config.descontoEmValor is set.
        s.CalcularItem(vendas::UltimoAjuste::Desconto);
    }

    // Both helpers read the current record, which after AdicionarItem is the line just added or
    // merged; for another line call LocalizarLinha first.
    QString linha(SessaoVenda &s, const char *campo) { return s.ClienteItens().fieldByName(campo).asString(); }
    Money valorLinha(SessaoVenda &s, const char *campo) { return s.ClienteItens().fieldByName(campo).asMoney(); }

private slots:
    void initTestCase()
    {
        m_loja = std::make_unique<testkit::LojaTeste>();
        // Inserts the products whose codes, prices and stock the tests below count on, such as
        // product 1 with price 50, stock 3 and a maximum discount of 10.
        produtosvenda::criar(db());
    }

    void cleanupTestCase()
    {
        m_sessao.reset();
        m_loja.reset();
    }

    void consulta_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<ResultadoConsulta>("resultado");
        QTest::addColumn<QString>("produto");

        using R = ResultadoConsulta;
        QTest::newRow("code") << "1" << R::Encontrado << "1";
        QTest::newRow("code before a reference") << "2" << R::Encontrado << "2";
        QTest::newRow("reference") << "REF-1" << R::Encontrado << "1";
        QTest::newRow("bar code") << "7891000000012" << R::Encontrado << "1";
        QTest::newRow("blanks around") << "  REF-2 " << R::Encontrado << "2";
        QTest::newRow("one by description") << "ALICATE" << R::UmPorDescricao << "9";
        QTest::newRow("two by description") << "CHAVE" << R::Varios << "";
        QTest::newRow("none") << "XYZ" << R::Nenhum << "";
        // An inactive product is asked for by code, bar code and description, as no way of looking
        // may bring it back.
        QTest::newRow("inactive by code") << "4" << R::Nenhum << "";
        QTest::newRow("inactive by bar code") << "7891000000043" << R::Nenhum << "";
        QTest::newRow("inactive by description") << "INATIVO" << R::Nenhum << "";
        // As LIKE wildcards, this character and the one in the next row would match other text as
        // well; exactly one product is expected because they are compared literally.
        QTest::newRow("'%' is a character") << "50%" << R::UmPorDescricao << "5";
        QTest::newRow("'_' is a character") << "ARRUELA_" << R::UmPorDescricao << "10";
        QTest::newRow("a quote") << "D'AGUA" << R::UmPorDescricao << "12";
        // Firebird can refuse a parameter too long for its column, and the answer here must be
        // "not found" instead of that error.
        QTest::newRow("longer than every column") << QString(61, 'X') << R::Nenhum << "";
        // These 31 characters are too long for a code, yet they begin the description of product
        // 1, so an overlong text must still reach the description step.
        QTest::newRow("longer than a code") << "PARAFUSO SEXTAVADO ACO INOX 3/8" << R::UmPorDescricao << "1";
        QTest::newRow("the whole description") << "PARAFUSO SEXTAVADO ACO INOX 3/8 X 2 POLEGADAS" << R::UmPorDescricao
                                               << "1";
        QTest::newRow("case matters") << "alicate" << R::Nenhum << "";
    }

    void consulta()
    {
        QFETCH(QString, texto);
        QFETCH(ResultadoConsulta, resultado);
        QFETCH(QString, produto);
        SessaoVenda &s = novaVenda();
        // A mark other than the default 1, to tell a quantity left alone (4) from one that was
        // reset.
        s.Entrada.quantidade = m(4);
        QCOMPARE(s.ConsultarProduto(texto), resultado);
        switch (resultado) {
        case ResultadoConsulta::Encontrado:
        case ResultadoConsulta::UmPorDescricao:
            QVERIFY(s.ProdutoAtual);
            QCOMPARE(s.ProdutoAtual->id, produto);
            QCOMPARE(s.Entrada.produto, produto);
            QCOMPARE(s.Entrada.complemento, QStringLiteral("obs ") + produto);
            QCOMPARE(s.Entrada.quantidade, m(4));
            break;
        case ResultadoConsulta::Nenhum:
            QVERIFY(!s.ProdutoAtual);
            QCOMPARE(s.Entrada.produto, QString());
            QCOMPARE(s.Entrada.descricao, QStringLiteral("< PRODUTO NÃO ENCONTRADO >"));
            QCOMPARE(s.Entrada.quantidade, m(1));
            QCOMPARE(s.Entrada.preco1, Money());
            break;
        case ResultadoConsulta::Varios:
            QVERIFY(!s.ProdutoAtual);
            QCOMPARE(s.Entrada.quantidade, m(4)); // nothing touched: the search opens
            break;
        }
    }

    void produtoEncontradoPreencheAEntrada()
    {
        SessaoVenda &s = novaVenda();
        QCOMPARE(s.ConsultarProduto(QStringLiteral("7891000000012")), ResultadoConsulta::Encontrado);
        QCOMPARE(s.Entrada.produto, QStringLiteral("1"));
        QCOMPARE(s.Entrada.referencia, QStringLiteral("REF-1"));
        QCOMPARE(s.Entrada.codigoBarras, QStringLiteral("7891000000012"));
        QCOMPARE(s.Entrada.descricao, QStringLiteral("PARAFUSO SEXTAVADO ACO INOX 3/8 X 2 POLEGADAS"));
        QCOMPARE(s.Entrada.disponivel, m(3));
        QCOMPARE(s.Entrada.preco1, m(50));
        QCOMPARE(s.Entrada.preco2, m(60));
        QCOMPARE(s.ProdutoAtual->descontoMaximo, m(10));
    }

    void adicionarUmaLinha()
    {
        SessaoVenda &s = novaVenda();
        // GEN_ID with 0 reads the generator without moving it. It is read after the sale was
        // started, so a start that drew a number would make this one too high: NumeroVenda is only
        // a forecast at this point.
        const qint64 previa = scalar(db(), "SELECT GEN_ID(GEN_VENDA_ID, 0) FROM RDB$DATABASE").toLongLong() + 1;
        QCOMPARE(s.Cabecalho.NumeroVenda, previa);
        QCOMPARE(s.Cabecalho.CriadoPor, QStringLiteral("MARIA"));
        QCOMPARE(s.Cabecalho.Data, QDate::currentDate());
        entrar(s, "1", 2, 10);
        Respostas r;
        QCOMPARE(s.AdicionarItem(r.pergunta()), ResultadoAdicao::Adicionado);
        QVERIFY(r.feitas.isEmpty());
        ds::ClientDataSet &itens = s.ClienteItens();
        QCOMPARE(itens.recordCount(), 1);
        QCOMPARE(linha(s, "ID_CONTROLE").toLongLong(), previa);
        QCOMPARE(linha(s, "ID_PRODUTO"), QStringLiteral("1"));
        QCOMPARE(linha(s, "DESCRICAO_PROD"), QStringLiteral("PARAF SEXT INOX"));
        QCOMPARE(valorLinha(s, "QUANTIDADE"), m(2));
        QCOMPARE(valorLinha(s, "VALOR_UNITARIO"), m(45));
        // The line keeps the discount as typed, 10 percent, not the 5 it takes off: 50 - 5 = 45,
        // and 2 x 45 = 90.
        QCOMPARE(valorLinha(s, "DESCONTO_UNITARIO"), m(10));
        QCOMPARE(valorLinha(s, "TOTAL_UNITARIO"), m(90));
        QCOMPARE(linha(s, "REFERENCIA"), QStringLiteral("REF-1"));
        QCOMPARE(linha(s, "CODIGO_EXTERNO"), QStringLiteral("7891000000012"));
        QCOMPARE(linha(s, "TIPO"), QStringLiteral("N"));
        QCOMPARE(linha(s, "ID_USUARIO"), QStringLiteral("2"));
        QCOMPARE(linha(s, "NOME"), QStringLiteral("MARIA"));
        QCOMPARE(itens.fieldByName("VALOR_UNITARIO").displayText(), QStringLiteral("45,00"));
        QCOMPARE(s.TotalVenda, m(90));
        QCOMPARE(s.QuantidadeItens, m(2));
        // The entry is ready for the next line.
        QCOMPARE(s.Entrada.produto, QString());
        QCOMPARE(s.Entrada.quantidade, m(1));
        QCOMPARE(s.Entrada.desconto, Money());
        QVERIFY(!s.ProdutoAtual);
    }

    void adicionarRecusa_data()
    {
        QTest::addColumn<QString>("produto");
        QTest::addColumn<bool>("preco2");
        QTest::addColumn<double>("quantidade");
        QTest::addColumn<double>("desconto");
        QTest::addColumn<ResultadoAdicao>("resultado");
        using R = ResultadoAdicao;
        QTest::newRow("zero second price") << "2" << true << 1.0 << 0.0 << R::DadosInvalidos;
        QTest::newRow("negative quantity") << "2" << false << -1.0 << 0.0 << R::DadosInvalidos;
        QTest::newRow("discount over the maximum") << "1" << false << 1.0 << 11.0 << R::DescontoAcimaDoMaximo;
        QTest::newRow("second-price-only product at price 2") << "3" << true << 1.0 << 0.0 << R::Adicionado;
        QTest::newRow("second-price-only product at price 1") << "3" << false << 1.0 << 0.0 << R::DadosInvalidos;
    }

    void adicionarRecusa()
    {
        QFETCH(QString, produto);
        QFETCH(bool, preco2);
        QFETCH(double, quantidade);
        QFETCH(double, desconto);
        QFETCH(ResultadoAdicao, resultado);
        SessaoVenda &s = novaVenda();
        QCOMPARE(s.ConsultarProduto(produto), ResultadoConsulta::Encontrado);
        s.Entrada.quantidade = m(quantidade);
        s.Entrada.desconto = m(desconto);
        // CalcularItem is not called in this test, so choosing the price or the add itself has to
        // bring the item up to date; product 3 goes on the line at its second price, 30.
        s.EscolherPreco(preco2);
        Respostas r;
        QCOMPARE(s.AdicionarItem(r.pergunta()), resultado);
        QCOMPARE(s.ClienteItens().recordCount(), resultado == ResultadoAdicao::Adicionado ? 1 : 0);
        if (resultado == ResultadoAdicao::Adicionado) {
            QCOMPARE(valorLinha(s, "VALOR_UNITARIO"), m(30));
        } else {
            QCOMPARE(s.Entrada.produto, produto); // kept for the correction
        }
    }

    void semVendaIniciada()
    {
        SessaoVenda s(db());
        s.LerConfiguracao();
        // Neither Reiniciar nor a start was called, and now the item dataset is closed too. The
        // lookup works all the same; it is the add that reports the missing sale.
        s.ClienteItens().close();
        QCOMPARE(s.ConsultarProduto("2"), ResultadoConsulta::Encontrado);
        Respostas r;
        QCOMPARE(s.AdicionarItem(r.pergunta()), ResultadoAdicao::SemVenda);
    }

    void mesclar()
    {
        SessaoVenda &s = novaVenda();
        // Set before anything is typed: the discounts from here on are amounts, 50 - 5 = 45, where
        // a percentage would give 47,50.
        s.Config.descontoEmValor = true;
        entrar(s, "1", 1, 5); // 45
        Respostas r;
        QCOMPARE(s.AdicionarItem(r.pergunta()), ResultadoAdicao::Adicionado);
        // Typed once and not again: the measures appear in the description after the merge further
        // down, although the refused add in between has cleared the product. entrar sets the
        // quantity itself, so they do not decide it.
        s.Entrada.medida1 = m(1.5);
        s.Entrada.medida2 = m(2);
        entrar(s, "1", 1);    // 50
        r.fila = {false};
        QCOMPARE(s.AdicionarItem(r.pergunta()), ResultadoAdicao::NaoMesclado);
        // The list has one entry although two adds were made: the first, with no line of the
        // product yet, asks nothing.
        QCOMPARE(r.feitas, QStringList{"Produto já lançado na venda, deseja adicionar?"});
        QCOMPARE(s.ClienteItens().recordCount(), 1);
        QCOMPARE(valorLinha(s, "QUANTIDADE"), m(1));
        QCOMPARE(s.Entrada.produto, QString()); // cleared also after No
        QCOMPARE(s.TotalVenda, m(45));

        s.IdUsuarioAltera = 1;
        s.NomeUsuarioAltera = QStringLiteral("ADMIN");
        entrar(s, "1", 1, 2); // 48
        r.fila = {true};
        QCOMPARE(s.AdicionarItem(r.pergunta()), ResultadoAdicao::Mesclado);
        QCOMPARE(s.ClienteItens().recordCount(), 1);
        QCOMPARE(valorLinha(s, "QUANTIDADE"), m(2));
        // 45 + 48 = 93. The unit price then comes from the total, 93 / 2 = 46,50, since the two
        // parts had different prices.
        QCOMPARE(valorLinha(s, "TOTAL_UNITARIO"), m(93));
        QCOMPARE(valorLinha(s, "VALOR_UNITARIO"), m(46.5));
        QCOMPARE(valorLinha(s, "DESCONTO_UNITARIO"), m(7)); // merged discounts are summed
        QCOMPARE(linha(s, "DESCRICAO_PROD"), QStringLiteral("PARAF SEXT INOX 1,50 X 2,00"));
        QCOMPARE(linha(s, "NOME"), QStringLiteral("ADMIN"));
        QCOMPARE(s.TotalVenda, m(93));
    }

    void mesclarSemDescricaoCurta()
    {
        SessaoVenda &s = novaVenda();
        entrar(s, "2", 1);
        Respostas r{{true}, {}};
        QCOMPARE(s.AdicionarItem(r.pergunta()), ResultadoAdicao::Adicionado);
        // Without a short description the long one is used, up to 29 characters. This text has 27,
        // so nothing is lost.
        QCOMPARE(linha(s, "DESCRICAO_PROD"), QStringLiteral("VIDRO TEMPERADO INCOLOR 8MM").left(29));
        s.Entrada.medida1 = m(1.5);
        s.Entrada.medida2 = m(2);
        QCOMPARE(s.ConsultarProduto("2"), ResultadoConsulta::Encontrado);
        // Leaving a measure field multiplies the two into the quantity, 1,5 x 2 = 3, and the total
        // follows: 3 x 40 = 120.
        s.SairMedida();
        QCOMPARE(s.Entrada.quantidade, m(3));
        QCOMPARE(s.Entrada.totalItem, m(120));
        QCOMPARE(s.AdicionarItem(r.pergunta()), ResultadoAdicao::Mesclado);
        QCOMPARE(valorLinha(s, "QUANTIDADE"), m(4));
        // With the measures the text has 39 characters, so the limit of 29 does not apply to the
        // whole.
        QCOMPARE(linha(s, "DESCRICAO_PROD"), QStringLiteral("VIDRO TEMPERADO INCOLOR 8MM 1,50 X 2,00"));
    }

    // The first three columns are settings, the next two what is on the sale and what is typed,
    // and the rest the answers given and the expected outcome. Product 1 has 3 in stock in every
    // row.
    void estoque_data()
    {
        QTest::addColumn<bool>("bloqueia");
        QTest::addColumn<bool>("avisa");
        QTest::addColumn<bool>("rapida");
        QTest::addColumn<double>("naLinha");  // a line of the product already on the sale (0: none)
        QTest::addColumn<double>("digitada");
        QTest::addColumn<QList<bool>>("respostas");
        QTest::addColumn<SaidaQuantidade>("saida");
        QTest::addColumn<double>("quantidade");
        QTest::addColumn<int>("perguntas");

        using S = SaidaQuantidade;
        QTest::newRow("bloqueia: 5 of 3") << true << false << false << 0.0 << 5.0 << QList<bool>{} << S::Bloqueada
                                          << 1.0 << 0;
        QTest::newRow("avisa, Yes") << false << true << false << 0.0 << 5.0 << QList<bool>{true} << S::Aceita << 5.0
                                    << 1;
        QTest::newRow("avisa, No") << false << true << false << 0.0 << 5.0 << QList<bool>{false} << S::Recusada
                                   << 1.0 << 1;
        QTest::newRow("neither") << false << false << false << 0.0 << 5.0 << QList<bool>{} << S::Aceita << 5.0 << 0;
        // A quick sale passes over both stock settings, though they are on.
        QTest::newRow("quick sale") << true << true << true << 0.0 << 5.0 << QList<bool>{} << S::Aceita << 5.0 << 0;
        QTest::newRow("within the stock") << true << false << false << 0.0 << 3.0 << QList<bool>{} << S::Aceita
                                          << 3.0 << 0;
        // The lines already on the sale count: 2 + 2 = 4 is over 3, while 2 + 1 = 3 in the next
        // row is not.
        QTest::newRow("a line of 2, then 2 more of 3") << true << false << false << 2.0 << 2.0 << QList<bool>{}
                                                       << S::Bloqueada << 1.0 << 0;
        QTest::newRow("a line of 2, then 1 more of 3") << true << false << false << 2.0 << 1.0 << QList<bool>{}
                                                       << S::Aceita << 1.0 << 0;
    }

    void estoque()
    {
        QFETCH(bool, bloqueia);
        QFETCH(bool, avisa);
        QFETCH(bool, rapida);
        QFETCH(double, naLinha);
        QFETCH(double, digitada);
        QFETCH(QList<bool>, respostas);
        QFETCH(SaidaQuantidade, saida);
        QFETCH(double, quantidade);
        QFETCH(int, perguntas);
        SessaoVenda &s = novaVenda();
        // Set after novaVenda, which reads the configuration into a new session.
        s.Config.bloqueiaEstoque = bloqueia;
        s.Config.avisaEstoqueNegativo = avisa;
        s.Config.vendaRapida = rapida;
        Respostas r;
        if (naLinha > 0) {
            entrar(s, "1", naLinha);
            QCOMPARE(s.AdicionarItem(r.pergunta()), ResultadoAdicao::Adicionado);
        }
        QCOMPARE(s.ConsultarProduto("1"), ResultadoConsulta::Encontrado);
        s.Entrada.quantidade = m(digitada);
        r.fila = respostas;
        QCOMPARE(s.SairQuantidade(r.pergunta()), saida);
        QCOMPARE(s.Entrada.quantidade, m(quantidade));
        QCOMPARE(r.feitas.size(), perguntas);
        // Only an accepted quantity is priced, 5 x 50 = 250; a blocked or refused one leaves the
        // total at zero.
        QCOMPARE(s.Entrada.totalItem, saida == SaidaQuantidade::Aceita ? m(50 * quantidade) : Money());

        // The add keeps to what was let go and asks nothing again.
        if (saida == SaidaQuantidade::Aceita) {
            // This Yes is for the merge question, which comes only when the product already has a
            // line. A stock question asked a second time would raise the count beyond the one
            // allowed for the merge.
            r.fila = {true};
            const ResultadoAdicao adicao = s.AdicionarItem(r.pergunta());
            QVERIFY(adicao == ResultadoAdicao::Adicionado || adicao == ResultadoAdicao::Mesclado);
            QCOMPARE(r.feitas.size(), perguntas + (adicao == ResultadoAdicao::Mesclado ? 1 : 0));
        }
    }

    void adicionarConfereOEstoqueDeNovo()
    {
        // A quantity that never left its field (set by the measures) is checked by the add.
        SessaoVenda &s = novaVenda();
        s.Config.bloqueiaEstoque = true;
        QCOMPARE(s.ConsultarProduto("1"), ResultadoConsulta::Encontrado);
        s.Entrada.medida1 = m(2);
        s.Entrada.medida2 = m(2);
        // 2 x 2 = 4 is more than the 3 in stock, and SairMedida still sets it; the stock is looked
        // at by SairQuantidade, which is not called here, or by the add.
        s.SairMedida();
        QCOMPARE(s.Entrada.quantidade, m(4));
        Respostas r;
        QCOMPARE(s.AdicionarItem(r.pergunta()), ResultadoAdicao::EstoqueBloqueado);
        QCOMPARE(s.ClienteItens().recordCount(), 0);
        QCOMPARE(s.Entrada.quantidade, m(1));
        QCOMPARE(s.Entrada.produto, QStringLiteral("1"));
    }

    void vendaGravadaContaOQueJaSaiu()
    {
        // A stored sale already holds 2 of product 1: the stock shows 1 left.
        run(db(), "INSERT INTO VENDA (ID_CONTROLE, CODIGO_CLI, ID_USUARIO, COD_PAGAMENTO, STATUS) "
                  "VALUES (900, 1, 2, 1, 'ABERTO')");
        // No statement here touches PRODUTO: it is the database that takes these 2 off the stock
        // when the line is stored, 3 - 2 = 1, as checked below.
        run(db(), "INSERT INTO ITEM_VENDA (ID_CONTROLE, ID_PRODUTO, DESCRICAO_PROD, QUANTIDADE, VALOR_UNITARIO, "
                  "TOTAL_UNITARIO, TIPO, ID_USUARIO, ORCAMENTO) VALUES (900, '1', 'PARAF', 2, 50, 100, 'N', 2, 'N')");
        run(db(), "INSERT INTO ITEM_VENDA (ID_CONTROLE, ID_PRODUTO, DESCRICAO_PROD, QUANTIDADE, VALOR_UNITARIO, "
                  "TOTAL_UNITARIO, TIPO, ID_USUARIO, ORCAMENTO) VALUES (900, 'ABC', 'PECA', 1, 3, 3, 'N', 2, 'N')");
        run(db(), "INSERT INTO ITEM_VENDA (ID_CONTROLE, ID_PRODUTO, DESCRICAO_PROD, QUANTIDADE, VALOR_UNITARIO, "
                  "TOTAL_UNITARIO, TIPO, ID_USUARIO, ORCAMENTO) VALUES (900, '10', 'ARRUELA', 1, 1, 1, 'N', 2, 'N')");
        run(db(), "INSERT INTO ITEM_VENDA (ID_CONTROLE, ID_PRODUTO, DESCRICAO_PROD, QUANTIDADE, VALOR_UNITARIO, "
                  "TOTAL_UNITARIO, TIPO, ID_USUARIO, ORCAMENTO) VALUES (900, '9', 'ALICATE', 1, 9, 9, 'N', 2, 'N')");
        SessaoVenda s(db());
        s.LerConfiguracao();
        s.Config.bloqueiaEstoque = true;
        // Codes that are not numbers do not stop the stored lines from loading.
        s.AbrirItens(900);
        s.NovaVenda = false;
        ds::ClientDataSet &itens = s.ClienteItens();
        QStringList ordem;
        for (int row = 0; row < itens.recordCount(); ++row)
            ordem << itens.valueAt(row, itens.fieldByName("ID_PRODUTO").index()).toString();
        // Numeric codes go by value, with the others after them. The lines were stored as 1, ABC,
        // 10, 9, and sorting as text would put 10 before 9.
        QCOMPARE(ordem, (QStringList{"1", "9", "10", "ABC"}));
        {
            // ordem_itens "0": by the lines' descriptions.
            QFile config(m_loja->arquivo(QStringLiteral("Config.ini")));
            QVERIFY(config.open(QIODevice::WriteOnly | QIODevice::Truncate));
            config.write("[VENDA]\nordem_itens=0\n");
            config.close();
            vendas::SessaoVenda porDescricao(db());
            porDescricao.AbrirItens(900);
            ds::ClientDataSet &linhas = porDescricao.ClienteItens();
            QStringList descricoes;
            for (int row = 0; row < linhas.recordCount(); ++row)
                descricoes << linhas.valueAt(row, linhas.fieldByName("DESCRICAO_PROD").index()).toString();
            QCOMPARE(descricoes, (QStringList{"ALICATE", "ARRUELA", "PARAF", "PECA"}));
            // The file is removed again because novaVenda reads the configuration, and the later
            // tests count on the default settings.
            QVERIFY(config.remove());
        }
        QCOMPARE(s.QuantidadeGravada("1"), m(2));
        QCOMPARE(scalar(db(), "SELECT ESTOQUE_CONTABIL FROM PRODUTO WHERE ID_PRODUTO = '1'").toDouble(), 1.0);

        Respostas r;
        QCOMPARE(s.ConsultarProduto("1"), ResultadoConsulta::Encontrado);
        QCOMPARE(s.Entrada.disponivel, m(1));
        s.Entrada.quantidade = m(1); // 2 stored + 1 more: 1 more than stored, and 1 is left
        // The 2 stored pieces must not be counted twice: they are among the lines, but the stock
        // of 1 is already without them. Added in full, 2 + 1 would be over 1 and blocked.
        QCOMPARE(s.SairQuantidade(r.pergunta()), SaidaQuantidade::Aceita);
        s.Entrada.quantidade = m(2);
        QCOMPARE(s.SairQuantidade(r.pergunta()), SaidaQuantidade::Bloqueada);
        run(db(), "DELETE FROM VENDA WHERE ID_CONTROLE = 900");
    }

    void excluirReduzirEAlternar()
    {
        SessaoVenda &s = novaVenda();
        Respostas r;
        entrar(s, "9", 3); // 27
        QCOMPARE(s.AdicionarItem(r.pergunta()), ResultadoAdicao::Adicionado);
        entrar(s, "2", 1); // 40
        QCOMPARE(s.AdicionarItem(r.pergunta()), ResultadoAdicao::Adicionado);
        QCOMPARE(s.TotalVenda, m(67));
        QCOMPARE(s.QuantidadeItens, m(4));

        // The current line is product 2, the last one added, yet product 9 changes as well: the
        // switch is not limited to the current line.
        s.AlternarTipo();
        QVERIFY(s.LocalizarLinha("9"));
        QCOMPARE(linha(s, "TIPO"), QStringLiteral("S"));
        s.AlternarTipo();
        QCOMPARE(linha(s, "TIPO"), QStringLiteral("N"));
        // A third switch leaves the existing lines at "S", so the "N" of the next line shows that
        // it does not inherit the type.
        s.AlternarTipo();
        entrar(s, "12", 1);
        QCOMPARE(s.AdicionarItem(r.pergunta()), ResultadoAdicao::Adicionado);
        QCOMPARE(linha(s, "TIPO"), QStringLiteral("N")); // added after a switch

        // Finding a line also makes it the current one, and ExcluirLinhaAtual deletes whichever is
        // current, so the order of the calls matters.
        QVERIFY(s.LocalizarLinha("7891000000029")); // bar code
        QCOMPARE(linha(s, "ID_PRODUTO"), QStringLiteral("2"));
        QVERIFY(s.ExcluirLinhaAtual());
        QCOMPARE(s.ClienteItens().recordCount(), 2);
        QCOMPARE(s.TotalVenda, m(39));
        QVERIFY(!s.LocalizarLinha("2"));
    }

    void remover_data()
    {
        QTest::addColumn<double>("quantidade");
        QTest::addColumn<double>("total");
        QTest::addColumn<double>("remover");
        QTest::addColumn<vendas::ResultadoRemocao>("resultado");
        QTest::addColumn<double>("quantidadeFinal");
        QTest::addColumn<double>("totalFinal");
        using R = vendas::ResultadoRemocao;
        QTest::newRow("3/30 - 1") << 3.0 << 30.0 << 1.0 << R::Reduzida << 2.0 << 20.0;
        QTest::newRow("3/30 - 3") << 3.0 << 30.0 << 3.0 << R::Excluida << 0.0 << 0.0;
        // The remainder is taken from the line's total, 10 x 2 / 3 = 6,6667. Going through the
        // rounded unit price would give 2 x 3,3333 = 6,6666.
        QTest::newRow("3/10 - 1: rounded once") << 3.0 << 10.0 << 1.0 << R::Reduzida << 2.0 << 6.6667;
        QTest::newRow("4 of 3") << 3.0 << 30.0 << 4.0 << R::QuantidadeInvalida << 3.0 << 30.0;
        QTest::newRow("0") << 3.0 << 30.0 << 0.0 << R::QuantidadeInvalida << 3.0 << 30.0;
        QTest::newRow("negative") << 3.0 << 30.0 << -1.0 << R::QuantidadeInvalida << 3.0 << 30.0;
        QTest::newRow("a fraction") << 2.5 << 25.0 << 0.5 << R::Reduzida << 2.0 << 20.0;
    }

    void remover()
    {
        QFETCH(double, quantidade);
        QFETCH(double, total);
        QFETCH(double, remover);
        QFETCH(vendas::ResultadoRemocao, resultado);
        QFETCH(double, quantidadeFinal);
        QFETCH(double, totalFinal);
        SessaoVenda &s = novaVenda();
        Respostas r;
        QCOMPARE(s.ConsultarProduto("2"), ResultadoConsulta::Encontrado);
        // The base price is replaced so that the line starts with the row's figures, for example
        // 10 / 3 = 3,3333.
        s.Entrada.precoBase1 = m(total / quantidade);
        s.Entrada.quantidade = m(quantidade);
        s.CalcularItem();
        QCOMPARE(s.AdicionarItem(r.pergunta()), ResultadoAdicao::Adicionado);
        s.ClienteItens().fieldByName("TOTAL_UNITARIO").setValue(total); // 3 x 3,3333 is not 10
        s.ClienteItens().post();
        QVERIFY(s.LocalizarLinha("2"));
        QCOMPARE(s.RemoverDaLinhaAtual(m(remover)), resultado);
        if (resultado == vendas::ResultadoRemocao::Excluida) {
            QCOMPARE(s.ClienteItens().recordCount(), 0);
            QCOMPARE(s.TotalVenda, Money());
            return;
        }
        QCOMPARE(valorLinha(s, "QUANTIDADE"), m(quantidadeFinal));
        QCOMPARE(valorLinha(s, "TOTAL_UNITARIO"), m(totalFinal));
        // The line's total was written straight into the dataset, so the sale's total is compared
        // only where the session itself has changed the line since.
        if (resultado == vendas::ResultadoRemocao::Reduzida)
            QCOMPARE(s.TotalVenda, m(totalFinal));
    }

    void reinicioLimpaTudo()
    {
        SessaoVenda &s = novaVenda();
        s.CodigoCliente = QStringLiteral("1");
        s.Cabecalho.NomeCliente = QStringLiteral("CLIENTE BALCAO");
        s.Cabecalho.Status = QStringLiteral("ABERTO");
        Respostas r;
        entrar(s, "2", 1);
        QCOMPARE(s.AdicionarItem(r.pergunta()), ResultadoAdicao::Adicionado);
        s.Reiniciar();
        QCOMPARE(s.ClienteItens().recordCount(), 0);
        QVERIFY(s.ClienteItens().isActive());
        QCOMPARE(s.CodigoCliente, QString());
        QCOMPARE(s.Cabecalho.NomeCliente, QString());
        QCOMPARE(s.Cabecalho.Status, QString());
        QCOMPARE(s.Cabecalho.NumeroVenda, 0);
        QCOMPARE(s.Cabecalho.CriadoPor, QString());
        QCOMPARE(s.IdUsuarioVenda, 0);
        QVERIFY(s.NovaVenda);
        QCOMPARE(s.TotalVenda, Money());
    }

    void usuarioDesconhecidoNaoIniciaVenda()
    {
        SessaoVenda s(db());
        s.LerConfiguracao();
        s.Reiniciar();
        QVERIFY(!s.IniciarVendaComSenha(QStringLiteral("77")));
        // Pasted into an SQL condition this text would match a user; taken as a value it matches
        // none.
        QVERIFY(!s.IniciarVendaComSenha(QStringLiteral("1 OR 1=1")));
        QCOMPARE(s.Cabecalho.NumeroVenda, 0);
        // A quick sale asks for no password and takes the user logged in, who must be set before
        // it starts.
        s.IdUsuarioLogado = 1;
        s.NomeUsuarioLogado = QStringLiteral("ADMIN");
        QVERIFY(s.IniciarVendaRapida());
        QCOMPARE(s.IdUsuarioVenda, 1);
        QCOMPARE(s.Cabecalho.CriadoPor, QStringLiteral("ADMIN"));
        QCOMPARE(s.Cabecalho.AlteradoPor, QString());
    }

    // Last: the products added here stay. Over more products than one slice
    // of the description step, the answer is the one of a plain scan, and
    // the pause between slices runs once per slice after the first.
    void descricaoEmFatias_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<ResultadoConsulta>("resultado");
        QTest::addColumn<QString>("produto");

        using R = ResultadoConsulta;
        QTest::newRow("only in the last slice") << "LOTEFATIA 4999." << R::UmPorDescricao << "F4999";
        // The matches are numbers 7 and 4950. The full stop ends the number, so 70 and 700 are not
        // found as well.
        QTest::newRow("in the first and the last slice") << "LOTEFATIA 7." << R::Varios << "";
        QTest::newRow("inactive in a middle slice") << "LOTEFATIA 2500." << R::Nenhum << "";
        QTest::newRow("nowhere") << "LOTEFATIA 9999." << R::Nenhum << "";
        QTest::newRow("a blank code comes first") << "LOTEFATIA EM BRANCO." << R::UmPorDescricao << "";
    }

    void descricaoEmFatias()
    {
        // This function runs once for each row of the table, but the products are stored only the
        // first time.
        if (scalar(db(), "SELECT COUNT(*) FROM PRODUTO WHERE ID_PRODUTO STARTING WITH 'F'").toInt() == 0) {
            fb::Transaction tx(db());
            fb::BulkInsert lote(tx, "PRODUTO", {"ID_PRODUTO", "DESCRICAO_PRODUTO", "ATIVO", "COD_GRUPO"});
            for (int i = 0; i < 5000; ++i) {
                // "7." twice: in the first and in the last slice.
                const QString descricao = i == 4950 ? QStringLiteral("LOTEFATIA 7. BIS") : QStringLiteral("LOTEFATIA %1.").arg(i);
                // The code is padded to four digits, so 7 becomes F0007 and sorting by text keeps
                // the numeric order.
                lote.addRow({QStringLiteral("F%1").arg(i, 4, 10, QLatin1Char('0')), descricao,
                             i == 2500 ? QStringLiteral("N") : QStringLiteral("S"), 1});
            }
            lote.addRow({QStringLiteral(""), QStringLiteral("LOTEFATIA EM BRANCO."), QStringLiteral("S"), 1});
            lote.flush();
            tx.commit();
        }
        QFETCH(QString, texto);
        QFETCH(ResultadoConsulta, resultado);
        QFETCH(QString, produto);
        const int produtos = scalar(db(), "SELECT COUNT(*) FROM PRODUTO").toInt();
        // Makes sure there are at least three slices, so that a first, a middle and a last one
        // exist.
        QVERIFY(produtos > 2 * vendas::ConsultaProduto::kLinhasPorFatia);

        SessaoVenda &s = novaVenda();
        int pausas = 0;
        // Starts with a value the test does not expect, so Nenhum at the end shows that the pause
        // really ran the inner lookup.
        ResultadoConsulta porDentro = ResultadoConsulta::Encontrado;
        // The function holds this call's local variables by reference and stays with the session,
        // so no lookup may be made on it after the test returns; the next novaVenda replaces it.
        s.EntreFatiasDaConsulta([&] {
            ++pausas;
            // A lookup made during the pause of another is turned away with Nenhum, even though
            // product 1 exists, and must not disturb the outer answer.
            porDentro = s.ConsultarProduto(QStringLiteral("1"));
        });
        QCOMPARE(s.ConsultarProduto(texto), resultado);
        QCOMPARE(s.Entrada.produto, produto);
        // Every slice read: the pauses between them; two found: the scan ends there.
        if (resultado != ResultadoConsulta::Varios)
            QCOMPARE(pausas, produtos / vendas::ConsultaProduto::kLinhasPorFatia);
        // Also true for two matches, since the second lies in the last slice. The count above is a
        // whole division: slices of 1000 over 5010 products would mean 5 pauses for 6 slices.
        QVERIFY(pausas > 0);
        QCOMPARE(porDentro, ResultadoConsulta::Nenhum);
    }
};

// Qt Test runs the slots in the order they are declared, which is what keeps descricaoEmFatias and
// its products last. The moc output is included below because the class is declared in a .cpp.
QTEST_MAIN(TestSessaoVenda)
#include "tst_sessaovenda.moc"
