// The save of a closing, in one run, embedded and over a loopback server:
// closings of 20 items paid by a payment form of three terms (0, 30 and 60
// days; the 0-day instalment received at once, so it gets its cash credit),
//   - project: vendas::GravacaoVenda::gravarFechamento, one document save
//              (products locked in ascending code, header inserted with
//              RETURNING, items, the customer's last purchase, titles, credit)
//   - floor:   the client library's own API on an attachment of its own:
//              the project's own lock statement (data::SqlTravaProdutos, its
//              block size) and the same rows, every column the project
//              writes, by statements prepared once, in one transaction per
//              closing, nothing else
// The sides alternate closing by closing (which goes first alternates too).
// Each figure is one closing's wall time: median and p95 per side, and the
// median of the ratios of closing i of one side to closing i of the other.
// After the timing one more closing of the same lines is saved by each side
// and their rows are compared column by column (keys, times and the texts
// holding the sale's number aside): the floor's rows must not differ.
//
// Usage: bench_fechamento [--rows N (closings per side; default 1000)] [--pasta DIR]
//        (QT_QPA_PLATFORM=offscreen)

#include "../common/Bench.h"
#include "../common/EmbutidoEServidor.h"
#include "../common/RawProducts.h"
#include "data/GravacaoDocumento.h"
#include "data/MovimentoFinanceiro.h"
#include "data/untDados.h"
#include "platform/firebird/BulkInsert.h"
#include "platform/firebird/Statement.h"
#include "platform/firebird/Transaction.h"
#include "sales/balcao/GravacaoVenda.h"
#include "sales/balcao/SessaoVenda.h"
#include "support/FirebirdServer.h"
#include "support/TestDatabase.h"
#include "support/TestEnv.h"

#include <QApplication>
#include <QDir>
#include <QFile>

#include <algorithm>
#include <cstring>
#include <tuple>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr int kItens = 20;
constexpr int kProdutos = 5000;
constexpr int kCliente = 500;
constexpr int kCrediario = 2;

using data::MovimentoFinanceiro;
using qel::Money;

double percentil(const bench::Series &s, double p)
{
    std::vector<double> v;
    for (size_t i = 0; i < s.size(); ++i)
        v.push_back(s.at(i));
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5))];
}

void preencher(fb::Connection &db)
{
    fb::Transaction tx(db);
    for (const char *sql :
         {"UPDATE OR INSERT INTO GRUPO (COD_GRUPO, DESCRICAO) VALUES (1, 'GERAL') MATCHING (COD_GRUPO)",
          "UPDATE OR INSERT INTO USUARIO (ID_USUARIO, NOME, ADMINISTRADOR) VALUES (1, 'ADMIN', 'S') MATCHING "
          "(ID_USUARIO)",
          "UPDATE OR INSERT INTO FORMA_PAGAMENTO (COD_PAGAMENTO, DESCRICAO, VALIDAR_LIMITE, ATIVO) VALUES (2, "
          "'CREDIARIO', 'N', 'S') MATCHING (COD_PAGAMENTO)",
          "INSERT INTO PRAZO_PAGAMENTO (COD_PAGAMENTO, DIAS, JUROS) VALUES (2, 0, 0)",
          "INSERT INTO PRAZO_PAGAMENTO (COD_PAGAMENTO, DIAS, JUROS) VALUES (2, 30, 2)",
          "INSERT INTO PRAZO_PAGAMENTO (COD_PAGAMENTO, DIAS, JUROS) VALUES (2, 60, 4)",
          "INSERT INTO CLIENTE (CODIGO_CLI, NOME_CLI, STATUS_CLI, LIMITE_CLI) VALUES (500, 'JOSE DA SILVA', 'S', 0)"}) {
        fb::Statement s(tx, QString::fromLatin1(sql));
        s.execute(tx);
    }
    fb::BulkInsert bulk(tx, "PRODUTO",
                        {"ID_PRODUTO", "DESCRICAO_PRODUTO", "PRECO_VENDA", "PRECO_VENDA1", "DESCONTO_MAXIMO",
                         "ESTOQUE_FISICO", "ESTOQUE_CONTABIL", "ATIVO", "COD_GRUPO"});
    for (int i = 0; i < kProdutos; ++i)
        bulk.addRow({QString::number(i + 1), QStringLiteral("PRODUTO %1").arg(i + 1), 1.5 + (i % 200) * 0.37, 0.0,
                     10.0, 1e7, 1e7, QStringLiteral("S"), 1});
    bulk.flush();
    tx.commit();
}

// The products of closing k: 20 spread over the table.
std::vector<int> produtosDoFechamento(int k)
{
    std::vector<int> v;
    for (int j = 0; j < kItens; ++j)
        v.push_back(int((qint64(j) * 241 + qint64(k) * 7919) % kProdutos));
    return v;
}

struct Linha {
    QString codigo, descricao;
    Money quantidade, preco, total;
};

// What both sides write for closing k, read once before the timing.
struct Venda {
    std::vector<Linha> linhas;
    Money total;
};

// A value into a raw message, converted to the type the server described.
void definir(bench::RawMessage &m, unsigned i, const QVariant &v)
{
    if (v.isNull()) {
        m.setNull(i, true);
        return;
    }
    switch (m.type[i] & ~1u) {
    case SQL_VARYING:
    case SQL_TEXT: m.setText(i, v.toString()); break;
    case SQL_SHORT: m.setNumber<ISC_SHORT>(i, ISC_SHORT(v.toInt())); break;
    case SQL_LONG: m.setNumber<ISC_LONG>(i, ISC_LONG(v.toInt())); break;
    case SQL_INT64: m.setNumber<ISC_INT64>(i, ISC_INT64(v.toLongLong())); break;
    case SQL_DOUBLE: m.setNumber<double>(i, v.toDouble()); break;
    case SQL_TYPE_DATE: m.setDate(i, v.toDate()); break;
    case SQL_TYPE_TIME: {
        const QTime t = v.toTime();
        m.setNumber<ISC_TIME>(i, fb::util()->encodeTime(unsigned(t.hour()), unsigned(t.minute()), unsigned(t.second()),
                                                         unsigned(t.msec()) * 10));
        break;
    }
    case SQL_TIMESTAMP: {
        const QDateTime dt = v.toDateTime();
        ISC_TIMESTAMP ts;
        ts.timestamp_date = fb::util()->encodeDate(unsigned(dt.date().year()), unsigned(dt.date().month()),
                                                   unsigned(dt.date().day()));
        ts.timestamp_time = fb::util()->encodeTime(unsigned(dt.time().hour()), unsigned(dt.time().minute()),
                                                   unsigned(dt.time().second()), unsigned(dt.time().msec()) * 10);
        m.setNumber<ISC_TIMESTAMP>(i, ts);
        break;
    }
    default:
        std::fprintf(stderr, "raw floor: parameter %u of type %u\n", i, m.type[i]);
        std::exit(1);
    }
}

// The floor: the client library's own API on an attachment of its own, the
// project's lock statement and the same rows (every column the project
// writes), statements prepared once, one transaction per closing.
struct Cru {
    explicit Cru(const fb::ConnectionParams &banco)
        : att(banco)
    {
        Firebird::ITransaction *tx = att.begin(false);
        travar = preparar(tx, data::SqlTravaProdutos(data::TamanhoTravaProdutos(kItens)));
        venda = preparar(tx, QStringLiteral("INSERT INTO VENDA (STATUS, ID_USUARIO, ID_USUARIO_ALTERA, CODIGO_CLI, DATA, HORA, "
                                            "DESCONTO, FRETE, TOTAL_VENDA, VALOR_PAG1, VALOR_PAG2, COD_PAGAMENTO, COD_PAGAMENTO2, "
                                            "TIPO_VENDA, DATA_FINALIZADO) VALUES ('FINALIZADO', 1, 1, ?, ?, ?, 0, 0, ?, ?, 0, 2, "
                                            "0, 'N', ?) RETURNING ID_CONTROLE"));
        item = preparar(tx, QStringLiteral("INSERT INTO ITEM_VENDA (ID_CONTROLE, ID_PRODUTO, DESCRICAO_PROD, QUANTIDADE, "
                                           "VALOR_UNITARIO, DESCONTO_UNITARIO, ACRESCIMO_UNITARIO, TOTAL_UNITARIO, TIPO, "
                                           "ID_USUARIO, ORCAMENTO) VALUES (?, ?, ?, ?, ?, 0, 0, ?, 'N', 1, 'N')"));
        cliente = preparar(tx, QStringLiteral("UPDATE CLIENTE SET ULTCOMP_CLI = ? WHERE CODIGO_CLI = ? AND ULTCOMP_CLI IS "
                                              "DISTINCT FROM ?"));
        titulo = preparar(tx, QStringLiteral("INSERT INTO CONTA_RECEBER (CODIGO_CLI, DESCRICAO, DOCUMENTO, PARCELA, "
                                             "DATA_LANCAMENTO, DATA_VENCIMENTO, DATA_PAG, VALOR, VALOR_RESTANTE, STATUS, "
                                             "NUMERO_PEDIDO, COD_PAGAMENTO, DIAS, JUROS_PARCELA, DATA_ULTIMO_PAG, VALOR_PAGO, "
                                             "TOTAL_PAGO, JUROS, DESCONTO, VALOR_JUROS, TOTAL_JUROS, ATRAZO) VALUES (?, ?, ?, ?, "
                                             "?, ?, ?, ?, ?, ?, ?, 2, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        caixa = preparar(tx, QStringLiteral("INSERT INTO CAIXA (DESCRICAO, NUMERO_PEDIDO, DATA, COD_PAGAMENTO, AUTOMATICO, "
                                            "ID_PLANO_CONTA, CREDITO) VALUES (?, ?, ?, 2, 'S', ?, ?)"));
        tx->commit(att.status());
        att.check();
    }
    ~Cru()
    {
        for (Comando *c : {&travar, &venda, &item, &cliente, &titulo, &caixa}) {
            c->stmt->free(att.status());
            c->in->release();
            if (c->out)
                c->out->release();
        }
    }

    struct Comando {
        Firebird::IStatement *stmt = nullptr;
        Firebird::IMessageMetadata *in = nullptr, *out = nullptr;
        std::unique_ptr<bench::RawMessage> entrada, saida;
    };
    Comando preparar(Firebird::ITransaction *tx, const QString &sql)
    {
        Comando c;
        const QByteArray texto = sql.toLatin1();
        c.stmt = att->prepare(att.status(), tx, 0, texto.constData(), 3, Firebird::IStatement::PREPARE_PREFETCH_METADATA);
        att.check();
        c.in = c.stmt->getInputMetadata(att.status());
        c.entrada = std::make_unique<bench::RawMessage>(c.in, att.status());
        Firebird::IMessageMetadata *out = c.stmt->getOutputMetadata(att.status());
        if (out->getCount(att.status()) > 0) {
            c.out = out;
            c.saida = std::make_unique<bench::RawMessage>(out, att.status());
        } else {
            out->release();
        }
        att.check();
        return c;
    }
    void executar(Firebird::ITransaction *tx, Comando &c, const QVariantList &valores)
    {
        for (int i = 0; i < valores.size(); ++i)
            definir(*c.entrada, unsigned(i), valores.at(i));
        c.stmt->execute(att.status(), tx, c.in, c.entrada->buffer.data(), c.out, c.saida ? c.saida->buffer.data() : nullptr);
        att.check();
    }

    // The sale's number.
    qint64 gravar(const Venda &v, const std::vector<MovimentoFinanceiro::Parcela> &parcelas, int conta)
    {
        const QDate hoje = QDate::currentDate();
        Firebird::ITransaction *tx = att.begin(false);
        // The codes ascending, in blocks, a short last block filled with NULLs.
        QStringList codigos;
        for (const Linha &l : v.linhas)
            codigos << l.codigo;
        std::sort(codigos.begin(), codigos.end());
        codigos.erase(std::unique(codigos.begin(), codigos.end()), codigos.end());
        const int tamanho = int(travar.entrada->offset.size());
        for (qsizetype inicio = 0; inicio < codigos.size(); inicio += tamanho) {
            QVariantList bloco;
            for (int i = 0; i < tamanho; ++i)
                bloco << (inicio + i < codigos.size() ? QVariant(codigos.at(inicio + i)) : QVariant());
            executar(tx, travar, bloco);
        }
        executar(tx, venda, {kCliente, hoje, QTime::currentTime(), v.total.toDouble(), v.total.toDouble(),
                             QDateTime::currentDateTime()});
        const qint64 numero = venda.saida->number<ISC_LONG>(0);
        for (const Linha &l : v.linhas)
            executar(tx, item, {numero, l.codigo, l.descricao, l.quantidade.toDouble(), l.preco.toDouble(),
                                l.total.toDouble()});
        executar(tx, cliente, {hoje, kCliente, hoje});
        for (const MovimentoFinanceiro::Parcela &p : parcelas) {
            const bool recebida = p.dias == 0;
            // What the receipt of the instalment paid at once writes.
            const QVariant nada;
            const QVariant zero = recebida ? QVariant(0.0) : nada;
            executar(tx, titulo,
                     {kCliente, QStringLiteral("JOSE DA SILVA"), MovimentoFinanceiro::documento(numero, p.numero), p.numero,
                      hoje, p.data, recebida ? QVariant(hoje) : nada, p.valor.toDouble(),
                      recebida ? 0.0 : p.valor.toDouble(), recebida ? QStringLiteral("S") : QStringLiteral("N"), numero,
                      p.dias, p.juros.toDouble(), recebida ? QVariant(hoje) : nada,
                      recebida ? QVariant(p.valor.toDouble()) : nada, recebida ? QVariant(p.valor.toDouble()) : nada,
                      zero, zero, zero, zero, recebida ? QVariant(0) : nada});
            if (recebida)
                executar(tx, caixa,
                         {QStringLiteral("VENDA REF. PEDIDO N. %1 - PARC.: %2").arg(numero).arg(p.numero), numero, hoje,
                          conta, p.valor.toDouble()});
        }
        tx->commit(att.status());
        att.check();
        return numero;
    }

    bench::RawAttachment att;
    Comando travar, venda, item, cliente, titulo, caixa;
};

// A new sale on a session with the lines of closing k, as the counter leaves it.
std::unique_ptr<vendas::SessaoVenda> sessaoCom(fb::Connection &db, const std::vector<int> &produtos)
{
    auto s = std::make_unique<vendas::SessaoVenda>(db);
    s->LerConfiguracao();
    s->IdUsuarioLogado = 1;
    s->NomeUsuarioLogado = QStringLiteral("ADMIN");
    s->Reiniciar();
    s->IniciarVendaRapida();
    s->CodigoCliente = QString::number(kCliente);
    for (int p : produtos) {
        s->ConsultarProduto(QString::number(p + 1));
        s->Entrada.quantidade = Money::fromWhole(1 + p % 3);
        s->CalcularItem();
        s->AdicionarItem([](const QString &) { return true; });
    }
    return s;
}

// The rows of one sale in a table, each as "column=value" texts in a stable
// order, the columns that differ by nature (keys, times, the sale's number
// and texts holding it) left out.
QStringList linhasDe(fb::Connection &db, const QString &tabela, const QString &chave, qint64 numero,
                     const QString &ordem)
{
    static const QStringList fora = {QStringLiteral("ID_CONTROLE"), QStringLiteral("HORA"),
                                     QStringLiteral("DATA_FINALIZADO"), QStringLiteral("NR_DUPLICATA"),
                                     QStringLiteral("DOCUMENTO"), QStringLiteral("NUMERO_PEDIDO"),
                                     QStringLiteral("ID"), QStringLiteral("ID_CONTA_RECEBER"),
                                     QStringLiteral("DESCRICAO")};
    QStringList linhas;
    fb::Transaction tx(db);
    fb::Statement s(tx, QStringLiteral("SELECT * FROM %1 WHERE %2 = ? ORDER BY %3").arg(tabela, chave, ordem));
    s.setParam(0, numero);
    fb::ResultSet r = s.open(tx);
    while (r.next()) {
        QStringList colunas;
        for (int c = 0; c < r.columnCount(); ++c) {
            const QString nome = r.column(c).name;
            if (!fora.contains(nome) || (tabela != QLatin1String("CAIXA") && nome == QLatin1String("DESCRICAO")))
                colunas << nome + QLatin1Char('=') + (r.isNull(c) ? QStringLiteral("NULL") : r.value(c).toString());
        }
        linhas << colunas.join(QChar(0x1f));
    }
    r.close();
    tx.commit();
    return linhas;
}

// Columns whose values differ between the two sales' rows, each named.
int compararLinhas(fb::Connection &db, qint64 projeto, qint64 piso)
{
    int diferencas = 0;
    for (const auto &[tabela, chave, ordem] :
         {std::tuple{"VENDA", "ID_CONTROLE", "ID_CONTROLE"}, std::tuple{"ITEM_VENDA", "ID_CONTROLE", "ID_PRODUTO"},
          std::tuple{"CONTA_RECEBER", "NUMERO_PEDIDO", "PARCELA"}, std::tuple{"CAIXA", "NUMERO_PEDIDO", "CREDITO"}}) {
        const QStringList a = linhasDe(db, QLatin1String(tabela), QLatin1String(chave), projeto, QLatin1String(ordem));
        const QStringList b = linhasDe(db, QLatin1String(tabela), QLatin1String(chave), piso, QLatin1String(ordem));
        if (a.size() != b.size()) {
            std::printf("  !! %s: %lld rows by the project, %lld by the floor\n", tabela, qlonglong(a.size()),
                        qlonglong(b.size()));
            ++diferencas;
            continue;
        }
        for (qsizetype i = 0; i < a.size(); ++i) {
            const QStringList ca = a.at(i).split(QChar(0x1f)), cb = b.at(i).split(QChar(0x1f));
            for (qsizetype c = 0; c < std::min(ca.size(), cb.size()); ++c) {
                if (ca.at(c) != cb.at(c)) {
                    std::printf("  !! %s row %lld: project %s, floor %s\n", tabela, qlonglong(i + 1),
                                qPrintable(ca.at(c)), qPrintable(cb.at(c)));
                    ++diferencas;
                }
            }
        }
    }
    return diferencas;
}

void relatorio(const char *onde, TDados &dados, int fechamentos)
{
    double carga[3] = {};
    getloadavg(carga, 3);
    std::printf("\n== %s (%d closings per side of %d items and 3 instalments; load average %.1f)\n", onde,
                fechamentos, kItens, carga[0]);
    preencher(dados.Conexao);

    std::vector<MovimentoFinanceiro::Prazo> prazos;
    int conta = 0;
    {
        fb::Transaction tx(dados.Conexao);
        prazos = MovimentoFinanceiro::prazos(tx, kCrediario);
        conta = MovimentoFinanceiro::contaCaixaVenda(tx).value_or(0);
        tx.commit();
    }
    if (prazos.size() != 3 || conta == 0) {
        std::printf("  !! the shop has %zu terms and account %d\n", prazos.size(), conta);
        std::exit(1);
    }

    Cru cru(dados.Conexao.params());
    // One closing of products `produtos` by one side: its wall time, and the sale's number.
    const auto fechar = [&](bool peloProjeto, const std::vector<int> &produtos, qint64 *numero) {
        std::unique_ptr<vendas::SessaoVenda> s = sessaoCom(dados.Conexao, produtos);
        const QDate hoje = QDate::currentDate();
        const std::vector<MovimentoFinanceiro::Parcela> parcelas =
            MovimentoFinanceiro::gerarParcelas(prazos, s->TotalVenda, hoje);
        if (peloProjeto) {
            vendas::Fechamento f;
            vendas::CabecalhoFechamento &c = f.cabecalho;
            c.idUsuario = 1;
            c.idUsuarioAltera = 1;
            c.codigoCliente = kCliente;
            c.data = hoje;
            c.hora = QTime::currentTime();
            c.total = s->TotalVenda;
            c.valor1 = s->TotalVenda;
            c.codPagamento1 = kCrediario;
            c.status = QStringLiteral("FINALIZADO");
            c.dataFinalizado = QDateTime::currentDateTime();
            vendas::PagamentoFechamento p;
            p.codPagamento = kCrediario;
            p.valor = s->TotalVenda;
            p.destino = vendas::PagamentoFechamento::Destino::Parcelas;
            p.plano = {kCliente, QStringLiteral("JOSE DA SILVA"), hoje, parcelas, conta, s->TotalVenda};
            f.pagamentos.push_back(p);
            QElapsedTimer t;
            t.start();
            vendas::GravacaoVenda gravacao(dados, *s);
            const data::Gravacao g = gravacao.gravarFechamento(f);
            const double tempo = bench::ms(t);
            if (g != data::Gravacao::Gravado) {
                std::printf("  !! a closing was not saved\n");
                std::exit(1);
            }
            *numero = s->Cabecalho.NumeroVenda;
            return tempo;
        }
        Venda v;
        v.total = s->TotalVenda;
        ds::ClientDataSet &i = s->ClienteItens();
        i.first();
        while (!i.eof()) {
            v.linhas.push_back({i.fieldByName(QStringLiteral("ID_PRODUTO")).asString(),
                                i.fieldByName(QStringLiteral("DESCRICAO_PROD")).asString(),
                                i.fieldByName(QStringLiteral("QUANTIDADE")).asMoney(),
                                i.fieldByName(QStringLiteral("VALOR_UNITARIO")).asMoney(),
                                i.fieldByName(QStringLiteral("TOTAL_UNITARIO")).asMoney()});
            i.next();
        }
        QElapsedTimer t;
        t.start();
        *numero = cru.gravar(v, parcelas, conta);
        return bench::ms(t);
    };

    bench::Series projeto, piso;
    qint64 numero = 0;
    for (int k = 0; k < fechamentos; ++k) {
        const std::vector<int> produtos = produtosDoFechamento(k);
        const bool projetoPrimeiro = k % 2 == 0;
        for (int lado = 0; lado < 2; ++lado) {
            const bool peloProjeto = (lado == 0) == projetoPrimeiro;
            (peloProjeto ? projeto : piso).add(fechar(peloProjeto, produtos, &numero));
        }
    }

    // The same lines once more by each side; their rows side by side.
    qint64 doProjeto = 0, doPiso = 0;
    fechar(true, produtosDoFechamento(fechamentos), &doProjeto);
    fechar(false, produtosDoFechamento(fechamentos), &doPiso);
    const int diferencas = compararLinhas(dados.Conexao, doProjeto, doPiso);
    std::printf("  column differences between the project's rows and the floor's: %d\n", diferencas);

    // Both sides wrote what they should: per closing 20 items, 3 titles, 1 credit.
    {
        fb::Transaction tx(dados.Conexao);
        fb::Statement s(tx, QStringLiteral("SELECT (SELECT COUNT(*) FROM VENDA), (SELECT COUNT(*) FROM ITEM_VENDA), "
                                           "(SELECT COUNT(*) FROM CONTA_RECEBER), (SELECT COUNT(*) FROM CAIXA) FROM "
                                           "RDB$DATABASE"));
        fb::ResultSet r = s.open(tx);
        r.next();
        std::printf("  written: %s sales, %s items, %s titles, %s credits\n", qPrintable(r.value(0).toString()),
                    qPrintable(r.value(1).toString()), qPrintable(r.value(2).toString()),
                    qPrintable(r.value(3).toString()));
        r.close();
        tx.commit();
    }
    std::printf("  project p95 %.2f ms, floor p95 %.2f ms\n", percentil(projeto, 0.95), percentil(piso, 0.95));
    bench::result(QStringLiteral("closing save, %1 items + 3 instalments, %2").arg(kItens).arg(QLatin1String(onde)),
                  "ms", projeto, piso,
                  bench::meta(std::strcmp(onde, "embedded") == 0 ? "fechamento.embutido" : "fechamento.servidor"));
    bench::result(QStringLiteral("closing save, the floor's rows against the project's, %1").arg(QLatin1String(onde)),
                  "columns", bench::Series::of(diferencas), {}, bench::meta("fechamento.colunas"));
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    bench::usarPasta(argc, argv);
    QApplication app(argc, argv);
    const int fechamentos = bench::intArg(argc, argv, "--rows", 1000);

    bench::definirPastaLoja("[VENDA]\nvenda_rapida=S\n");
    return bench::embutidoEServidor(QStringLiteral("fechamento"), "loopback server",
                                    [&](const char *onde, TDados &dados) { relatorio(onde, dados, fechamentos); });
}
