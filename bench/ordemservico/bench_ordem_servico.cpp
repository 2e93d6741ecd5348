// Saving a service order of 200 lines again, as "Salvar O. S." does it
// (vendas::OrdemServico: the products locked, the stored header read with a
// lock and checked, the vehicle, the header, the lines deleted and the 200
// inserted again with the stock trigger, in one transaction), beside the same
// statements straight through the client library in one transaction: the
// product locks (the project's own statement and blocks, without the query of the stored lines'
// codes, which are the same 200) and the header read with a lock, the vehicle
// and header updates, the delete and 200 prepared inserts (goal 1.5x); and
// beside those writes alone, without the locks and the header read (no goal:
// the locks are the price of never deadlocking with a sale). The sides save
// two orders alike, in a rotating order, in the same run; before each save
// its order is read the same way, untimed, as the form loads it, so no side
// pays for cleaning up the row versions its last save left. Embedded, then
// over a private loopback server.
//
// Usage: bench_ordem_servico [--rows N (lines; default 200)] [--rounds N] [--pasta DIR]

#include "../common/Bench.h"
#include "../common/RawProducts.h"
#include "data/GravacaoDocumento.h"
#include "data/untDados.h"
#include "platform/firebird/BulkInsert.h"
#include "platform/firebird/Transaction.h"
#include "sales/os/OrdemServico.h"
#include "support/FirebirdServer.h"
#include "support/TestDatabase.h"
#include "support/TestEnv.h"
#include "util/untBiblioteca.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>
#include <cstring>

namespace {

using qel::Money;

QString codigo(int p)
{
    return QStringLiteral("%1").arg(p, 6, 10, QLatin1Char('0'));
}

// Customer 1001, vehicle 1, products 000000.., and two orders of `linhas` lines.
void preencher(fb::Connection &db, int linhas)
{
    fb::Transaction tx(db);
    fb::BulkInsert clientes(tx, "CLIENTE", {"CODIGO_CLI", "NOME_CLI", "STATUS_CLI"});
    clientes.addRow({1001, QStringLiteral("JOSE DA OFICINA"), QStringLiteral("S")});
    clientes.flush();
    fb::BulkInsert produtos(tx, "PRODUTO",
                            {"ID_PRODUTO", "DESCRICAO_PRODUTO", "COD_GRUPO", "ESTOQUE_FISICO", "ESTOQUE_CONTABIL"});
    for (int p = 0; p < linhas; ++p)
        produtos.addRow({codigo(p), QStringLiteral("PECA %1 DE REPOSICAO").arg(p), 1, 1000000.0, 1000000.0});
    produtos.flush();
    fb::BulkInsert veiculos(tx, "VEICULO", {"CHAVE", "CLIENTE", "DESCRICAO", "MODELO", "MARCA", "COR", "KM"});
    veiculos.addRow({1, 1001, QStringLiteral("CAMINHAO"), QStringLiteral("1113"), QStringLiteral("MB"),
                     QStringLiteral("AZUL"), QStringLiteral("1")});
    veiculos.flush();
    fb::BulkInsert ordens(tx, "ORDESERV", {"NUMOS", "DATAEMISSAO", "CLIENTE", "ID_VEICULO", "PAGAMENTO", "FECHADO",
                                           "TIPO_OS", "FINALIZADO", "ID_USUARIO", "ODOMETRO"});
    fb::BulkInsert itens(tx, "ITENSERV", {"NUMOS", "ORDEM", "TIPO", "PRODUTO", "DESCPRODUTO", "QUANT", "VALOR",
                                          "TOTAL", "SERVICO", "FUNCIONARIO", "ID_USUARIO", "ORCAMENTO"});
    for (int os = 1; os <= 2; ++os) {
        ordens.addRow({os, QDateTime(QDate(2024, 5, 2), QTime(8, 0)), 1001, 1, 1, QStringLiteral("N"), 0,
                       QStringLiteral("S"), 1, 0.0});
        for (int l = 0; l < linhas; ++l)
            itens.addRow({os, l + 1, QStringLiteral("P"), codigo(l), QStringLiteral("PECA %1 DE REPOSICAO").arg(l),
                          1.0, 10.0, 10.0, QStringLiteral("N"), 1, 1, QStringLiteral("N")});
    }
    ordens.flush();
    itens.flush();
    tx.commit();
}

// The read before a save, untimed: the order as the form loads it.
void lerOrdem(TDados &dados, int numero)
{
    vendas::OrdemServico os(dados);
    vendas::ItensOS itens;
    if (!os.carregar(numero, itens)) {
        std::fprintf(stderr, "order %d not found\n", numero);
        std::exit(1);
    }
}

// The project's save of order 1, loaded first (not timed), every quantity
// changed by `rodada` so the stock really moves.
double salvarProjeto(TDados &dados, int rodada)
{
    vendas::OrdemServico os(dados);
    vendas::ItensOS itens;
    std::optional<vendas::OrdemCarregada> carregada = os.carregar(1, itens);
    if (!carregada) {
        std::fprintf(stderr, "order 1 not found\n");
        std::exit(1);
    }
    for (int l = 0; l < itens.tamanho(); ++l)
        itens.alterarQuantidade(l, Money::fromWhole(1 + rodada % 3));
    carregada->cabecalho.veiculo.km = QString::number(1000 + rodada);
    vendas::PedidoGravacao pedido;
    pedido.idUsuarioCria = 1;
    pedido.idUsuarioAltera = 1;
    pedido.totais = itens.CalcularTotais(Money(), Money(), Money());
    pedido.codPagamento = 1;
    QElapsedTimer t;
    t.start();
    const vendas::ResultadoGravacaoOS r = os.gravar(carregada->cabecalho, itens, pedido);
    const double gasto = bench::ms(t);
    if (r.gravacao != data::Gravacao::Gravado) {
        std::fprintf(stderr, "the order was not saved\n");
        std::exit(1);
    }
    return gasto;
}

// The project's own lock statement, of the block size its save of these lines takes.
QByteArray blocoDeTravas(int linhas)
{
    return data::SqlTravaProdutos(data::TamanhoTravaProdutos(linhas)).toLatin1();
}

// The same writes for order 2, plain statements in one transaction; with
// `travas` also the product locks and the header read with a lock that the
// design asks of every document save.
double salvarBruto(bench::RawAttachment &att, int linhas, int rodada, bool travas)
{
    using namespace Firebird;
    QElapsedTimer t;
    t.start();
    ITransaction *tra = att.begin(false);
    auto preparar = [&](const char *sql) {
        IStatement *s = att->prepare(att.status(), tra, 0, sql, 3, IStatement::PREPARE_PREFETCH_METADATA);
        att.check();
        return s;
    };
    auto executar = [&](IStatement *s, bench::RawMessage &in) {
        s->execute(att.status(), tra, s->getInputMetadata(att.status()), in.buffer.data(), nullptr, nullptr);
        att.check();
    };
    if (travas) {
        static const QByteArray sql = blocoDeTravas(linhas);
        IStatement *travar = preparar(sql.constData());
        bench::RawMessage c(travar->getInputMetadata(att.status()), att.status());
        const int tamanho = int(c.offset.size());
        for (int inicio = 0; inicio < linhas; inicio += tamanho) {
            for (int i = 0; i < tamanho; ++i) {
                if (inicio + i < linhas)
                    c.setText(unsigned(i), codigo(inicio + i));
                else
                    c.setNull(unsigned(i), true);
            }
            executar(travar, c);
        }
        travar->free(att.status());
        IStatement *lido = preparar("SELECT * FROM ORDESERV WHERE NUMOS = 2 WITH LOCK");
        IResultSet *rs = lido->openCursor(att.status(), tra, nullptr, nullptr, nullptr, 0);
        att.check();
        bench::RawMessage linha(rs->getMetadata(att.status()), att.status());
        while (rs->fetchNext(att.status(), linha.buffer.data()) == IStatus::RESULT_OK) {
        }
        rs->close(att.status());
        lido->free(att.status());
    }

    IStatement *veiculo = preparar("UPDATE VEICULO SET CLIENTE = ?, MODELO = ?, DESCRICAO = ?, MARCA = ?, COR = ?, "
                                   "KM = ? WHERE CHAVE = ?");
    bench::RawMessage v(veiculo->getInputMetadata(att.status()), att.status());
    v.setNumber<int>(0, 1001);
    v.setText(1, QStringLiteral("1113"));
    v.setText(2, QStringLiteral("CAMINHAO"));
    v.setText(3, QStringLiteral("MB"));
    v.setText(4, QStringLiteral("AZUL"));
    v.setText(5, QString::number(1000 + rodada));
    v.setNumber<int>(6, 1);
    executar(veiculo, v);

    IStatement *cabecalho = preparar("UPDATE ORDESERV SET CLIENTE = ?, ID_VEICULO = ?, PAGAMENTO = ?, TOTAL = ?, "
                                     "SERVICO = ?, TOTAL_PRODUTO = ?, TERCEIRO = ?, DESCONTO = ?, DESCSERV = ?, "
                                     "FECHADO = ?, TIPO_OS = ?, FINALIZADO = ?, ID_USUARIO_ALTERA = ? WHERE NUMOS = ?");
    bench::RawMessage c(cabecalho->getInputMetadata(att.status()), att.status());
    const double quant = 1 + rodada % 3;
    const double total = quant * 10.0 * linhas;
    c.setNumber<int>(0, 1001);
    c.setNumber<int>(1, 1);
    c.setNumber<int>(2, 1);
    c.setNumber<double>(3, total);
    c.setNumber<double>(4, 0.0);
    c.setNumber<double>(5, total);
    c.setNumber<double>(6, 0.0);
    c.setNumber<double>(7, 0.0);
    c.setNumber<double>(8, 0.0);
    c.setText(9, QStringLiteral("N"));
    c.setNumber<int>(10, 0);
    c.setText(11, QStringLiteral("S"));
    c.setNumber<int>(12, 1);
    c.setNumber<int>(13, 2);
    executar(cabecalho, c);

    IStatement *excluir = preparar("DELETE FROM ITENSERV WHERE NUMOS = ?");
    bench::RawMessage e(excluir->getInputMetadata(att.status()), att.status());
    e.setNumber<int>(0, 2);
    executar(excluir, e);

    IStatement *inserir = preparar("INSERT INTO ITENSERV (NUMOS, ORDEM, TIPO, PRODUTO, DESCPRODUTO, QUANT, VALOR, "
                                   "TOTAL, SERVICO, FUNCIONARIO, ID_USUARIO, ORCAMENTO) "
                                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    bench::RawMessage i(inserir->getInputMetadata(att.status()), att.status());
    for (int l = 0; l < linhas; ++l) {
        i.setNumber<int>(0, 2);
        i.setNumber<int>(1, l + 1);
        i.setText(2, QStringLiteral("P"));
        i.setText(3, codigo(l));
        i.setText(4, QStringLiteral("PECA %1 DE REPOSICAO").arg(l));
        i.setNumber<double>(5, quant);
        i.setNumber<double>(6, 10.0);
        i.setNumber<double>(7, quant * 10.0);
        i.setText(8, QStringLiteral("N"));
        i.setNumber<int>(9, 1);
        i.setNumber<int>(10, 1);
        i.setText(11, QStringLiteral("N"));
        executar(inserir, i);
    }
    for (IStatement *s : {veiculo, cabecalho, excluir, inserir})
        s->free(att.status());
    tra->commit(att.status());
    att.check();
    return bench::ms(t);
}

void medir(const char *onde, TDados &dados, const fb::ConnectionParams &params, int linhas, int rounds)
{
    preencher(dados.Conexao, linhas);
    bench::RawAttachment bruto(params);
    const auto bruta = [&](int r, bool travas) {
        lerOrdem(dados, 2);
        return salvarBruto(bruto, linhas, r, travas);
    };

    // One of each first: caches and prepared metadata warm on both sides.
    salvarProjeto(dados, 0);
    bruta(0, false);
    bruta(0, true);
    // Rounds of three saves in a rotating order: the project's, the bare
    // writes, the writes with the locks.
    bench::Series projeto, escritas, comTravas;
    for (int r = 1; r <= rounds; ++r) {
        for (int k = 0; k < 3; ++k) {
            switch ((r + k) % 3) {
            case 0: projeto.add(salvarProjeto(dados, r)); break;
            case 1: escritas.add(bruta(r, false)); break;
            case 2: comTravas.add(bruta(r, true)); break;
            }
        }
    }
    const bool embutido = std::strcmp(onde, "embedded") == 0;
    bench::result(QStringLiteral("OS saved again, %1 lines, %2, vs the writes and locks raw").arg(linhas).arg(QLatin1String(onde)),
                  "ms", projeto, comTravas,
                  embutido ? bench::meta("ordemservico.gravar") : bench::meta("ordemservico.servidor"));
    bench::result(QStringLiteral("OS saved again, %1 lines, %2, vs the writes raw without the locks").arg(linhas).arg(QLatin1String(onde)),
                  "ms", projeto, escritas, QStringLiteral("-"));

    // Both orders end alike: every product moved by both sides.
    fb::Transaction tx(dados.Conexao);
    fb::Statement soma(tx, QStringLiteral("SELECT SUM(QUANT) FROM ITENSERV WHERE NUMOS = 1"));
    fb::ResultSet linha = soma.open(tx);
    linha.next();
    std::printf("  %s: order 1 holds %.0f units in %d lines\n", onde, linha.value(0).toDouble(), linhas);
    linha.close();
    tx.commit();
}

} // namespace

int main(int argc, char **argv)
{
    bench::usarPasta(argc, argv);
    QCoreApplication app(argc, argv);
    const int linhas = bench::intArg(argc, argv, "--rows", 200);
    const int rounds = bench::intArg(argc, argv, "--rounds", 9);

    const QString loja = testenv::processTempDir() + QStringLiteral("/loja");
    QDir().mkpath(loja);
    DefinirPastaPrograma(loja);
    {
        TDados dados;
        Dados = &dados;
        SemMensagemGuard semMensagem(dados);
        const fb::ConnectionParams params = testdb::freshShopDatabase();
        dados.Conexao.attach(params);
        medir("embedded", dados, params, linhas, rounds);
        dados.fecharCadeias();
        dados.Conexao.detach();
    }
    testdb::FirebirdServer servidor;
    if (!servidor.start()) {
        std::printf("server: %s\n", qPrintable(servidor.errorString()));
        return 1;
    }
    TDados dados;
    Dados = &dados;
    SemMensagemGuard semMensagem(dados);
    const fb::ConnectionParams params = servidor.createDatabase(QStringLiteral("bench"), true);
    dados.Conexao.attach(params);
    medir("loopback server", dados, params, linhas, rounds);
    dados.fecharCadeias();
    dados.Conexao.detach();
    Dados = nullptr;
    return 0;
}
