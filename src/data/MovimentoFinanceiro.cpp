#include "data/MovimentoFinanceiro.h"

#include "platform/dataset/ColumnMap.h"
#include "platform/firebird/Statement.h"
#include "platform/firebird/Transaction.h"
#include "platform/format/DisplayFormat.h"

#include <algorithm>
#include <memory>

namespace data {

using qel::Money;

namespace {

// CONTA_RECEBER.DESCRICAO holds 60 characters; a customer name may hold 80.
constexpr int kTamanhoDescricao = 60;

QVariant valor(Money m)
{
    return ds::moneyValue(m);
}

QVariant primeiro(fb::Transaction &transacao, const QString &sql, const QVariantList &parametros)
{
    fb::Statement comando(transacao, sql, fb::Preparation::Kept);
    for (int i = 0; i < parametros.size(); ++i)
        comando.setParam(i, parametros.at(i));
    fb::ResultSet linha = comando.open(transacao);
    return linha.next() ? linha.value(0) : QVariant();
}

std::optional<int> chave(const QVariant &v)
{
    if (v.isNull() || !v.isValid())
        return std::nullopt;
    return v.toInt();
}

// a ÷ b to the nearest whole, ties to even.
__int128 dividirArredondado(__int128 a, __int128 b)
{
    const bool negativo = (a < 0) != (b < 0);
    if (a < 0)
        a = -a;
    if (b < 0)
        b = -b;
    __int128 q = a / b;
    const __int128 dobroResto = 2 * (a % b);
    if (dobroResto > b || (dobroResto == b && (q & 1) != 0))
        ++q;
    return negativo ? -q : q;
}

constexpr qint64 kCentavo = Money::kScale / 100;

// Firebird's DATE holds 0001-01-01 to 9999-12-31, but a date near either end
// breaks the arithmetic done on it ("value exceeds the range for valid
// dates" for a due date minus a day): a year's margin on each side.
const QDate kMenorData(2, 1, 1);
const QDate kMaiorData(9998, 12, 31);

// The amount divided into n shares at cents: each the amount ÷ n cut to the
// cent, the last the difference, so the shares add up to the amount exactly.
std::vector<Money> partes(Money valor, qint64 n)
{
    std::vector<Money> lista;
    if (n <= 0)
        return lista;
    const qint64 parte = valor.units() / kCentavo / n * kCentavo;
    for (qint64 k = 1; k < n; ++k)
        lista.push_back(Money::fromUnits(parte));
    lista.push_back(Money::fromUnits(valor.units() - parte * (n - 1)));
    return lista;
}

// A share with the term's simple interest, share × (1 + j ÷ 100) rounded once
// to the cent (ties to even); without interest the share as it is.
Money comJuros(Money parte, Money juros)
{
    if (juros.isZero())
        return parte;
    const __int128 cem = 100 * Money::kScale; // 100 % in ten-thousandths of a per cent
    const __int128 centavos = dividirArredondado(__int128(parte.units()) * (cem + juros.units()), cem * kCentavo);
    return Money::fromUnits(qint64(centavos * kCentavo));
}

// The instalments' values for the amount over terms of these interest rates.
std::vector<Money> valores(Money valor, const std::vector<Money> &juros)
{
    std::vector<Money> lista = partes(valor, qint64(juros.size()));
    for (std::size_t i = 0; i < lista.size(); ++i)
        lista[i] = comJuros(lista[i], juros[i]);
    return lista;
}

} // namespace

std::optional<MovimentoFinanceiro::Origem> MovimentoFinanceiro::origemDe(const QString &texto)
{
    const QString t = texto.trimmed().toUpper();
    if (t == QLatin1String("VENDA"))
        return Origem::Venda;
    if (t == QLatin1String("OS"))
        return Origem::OrdemServico;
    return std::nullopt;
}

QString MovimentoFinanceiro::texto(Origem origem)
{
    return origem == Origem::Venda ? QStringLiteral("VENDA") : QStringLiteral("OS");
}

QString MovimentoFinanceiro::colunaNumero(Origem origem)
{
    return origem == Origem::Venda ? QStringLiteral("NUMERO_PEDIDO") : QStringLiteral("NUM_OS");
}

MovimentoFinanceiro::MovimentoFinanceiro(Origem origem, qint64 numero, std::optional<int> formaPagamento)
    : m_origem(origem)
    , m_numero(numero)
    , m_formaPagamento(formaPagamento)
{
}

std::vector<MovimentoFinanceiro::Parcela> MovimentoFinanceiro::gerarParcelas(const std::vector<Prazo> &prazos,
                                                                             Money valor, const QDate &data)
{
    std::vector<Money> juros;
    for (const Prazo &prazo : prazos)
        juros.push_back(prazo.juros);
    const std::vector<Money> quanto = valores(valor, juros);
    std::vector<Parcela> parcelas;
    int k = 0;
    for (const Prazo &prazo : prazos) {
        Parcela p;
        p.numero = k + 1;
        p.dias = prazo.dias;
        p.data = data.addDays(prazo.dias);
        p.juros = prazo.juros;
        // Simple interest on each share, whatever the due date.
        p.valor = quanto[std::size_t(k)];
        p.codPagamento = prazo.codPagamento;
        parcelas.push_back(p);
        ++k;
    }
    return parcelas;
}

Money MovimentoFinanceiro::valorFinanciado(Money valor, const std::vector<Parcela> &parcelas)
{
    std::vector<Money> juros;
    for (const Parcela &p : parcelas)
        juros.push_back(p.juros);
    Money soma;
    for (Money m : valores(valor, juros))
        soma += m;
    return soma;
}

Money MovimentoFinanceiro::somarParcelas(const std::vector<Parcela> &parcelas)
{
    Money soma;
    for (const Parcela &p : parcelas)
        soma += p.valor;
    return soma;
}

bool MovimentoFinanceiro::dataAceita(const QDate &data)
{
    return data.isValid() && data >= kMenorData && data <= kMaiorData;
}

std::optional<QString> MovimentoFinanceiro::recusaPlano(const Plano &plano)
{
    for (const Parcela &p : plano.parcelas) {
        if (p.valor <= Money())
            return QStringLiteral("A parcela %1 está com valor zero ou negativo! Informe corretamente.").arg(p.numero);
        if (!dataAceita(p.data))
            return QStringLiteral("A data de vencimento da parcela %1 é inválida! Informe corretamente.").arg(p.numero);
    }
    const Money soma = somarParcelas(plano.parcelas);
    const Money financiado = valorFinanciado(plano.valor, plano.parcelas);
    if (soma != financiado) {
        // Amounts with fractions of a cent show them, so the two never look alike.
        const bool centavos = soma.roundedTo(2) == soma && financiado.roundedTo(2) == financiado;
        const QString formato = centavos ? QStringLiteral("R$ #,0.00") : QStringLiteral("R$ #,0.0000");
        return QStringLiteral("A soma das parcelas (%1) difere do valor financiado (%2)! Verifique as parcelas.")
            .arg(qel::fmt::formatMoney(soma, formato), qel::fmt::formatMoney(financiado, formato));
    }
    return std::nullopt;
}

QString MovimentoFinanceiro::documento(qint64 numero, int parcela)
{
    return QString::number(numero).rightJustified(8, QLatin1Char('0')) + QLatin1Char('/') + QString::number(parcela);
}

QString MovimentoFinanceiro::descricaoCaixa(int parcela) const
{
    QString texto = m_origem == Origem::Venda ? QStringLiteral("VENDA REF. PEDIDO N. ")
                                              : QStringLiteral("ORDEM DE SERVIÇO N. ");
    texto += QString::number(m_numero);
    if (parcela > 0)
        texto += QStringLiteral(" - PARC.: ") + QString::number(parcela);
    return texto;
}

QString MovimentoFinanceiro::textoQuitados() const
{
    return m_origem == Origem::Venda ? QStringLiteral("Esta venda possui parcelas recebidas! Tecle <ENTER>.")
                                     : QStringLiteral("Esta ordem de serviço possui parcelas recebidas! Tecle <ENTER>.");
}

QString MovimentoFinanceiro::condicaoForma(const QString &alias) const
{
    return m_formaPagamento ? QStringLiteral(" AND %1COD_PAGAMENTO = ?").arg(alias) : QString();
}

int MovimentoFinanceiro::quitados(fb::Transaction &transacao) const
{
    // A settlement writes STATUS "P"/"S" and, through the quick cash entry, a
    // cash row pointing to the title. The plan's own received-at-once rows
    // are STATUS "S" too, paid on the day they were entered, and no cash row
    // points to them: those may be replaced.
    const QString sql =
        QStringLiteral("SELECT COUNT(*) FROM CONTA_RECEBER R WHERE R.%1 = ?%2 AND "
                       "(R.STATUS IN ('P', 'S') OR EXISTS (SELECT 1 FROM CAIXA C WHERE C.ID_CONTA_RECEBER = "
                       "R.NR_DUPLICATA)) AND NOT (COALESCE(R.STATUS, '') = 'S' AND COALESCE(R.DIAS, -1) = 0 AND "
                       "R.DATA_PAG IS NOT NULL AND R.DATA_PAG IS NOT DISTINCT FROM R.DATA_LANCAMENTO AND NOT EXISTS "
                       "(SELECT 1 FROM CAIXA C WHERE C.ID_CONTA_RECEBER = R.NR_DUPLICATA))")
            .arg(colunaNumero(m_origem), condicaoForma(QStringLiteral("R.")));
    QVariantList parametros{m_numero};
    if (m_formaPagamento)
        parametros << *m_formaPagamento;
    return primeiro(transacao, sql, parametros).toInt();
}

void MovimentoFinanceiro::excluir(fb::Transaction &transacao) const
{
    if (quitados(transacao) > 0)
        throw RecusaGravacao(textoQuitados());
    const QString coluna = colunaNumero(m_origem);
    auto executar = [&](const QString &sql) {
        fb::Statement comando(transacao, sql, fb::Preparation::Kept);
        comando.setParam(0, m_numero);
        if (m_formaPagamento)
            comando.setParam(1, *m_formaPagamento);
        comando.execute(transacao);
    };
    executar(QStringLiteral("DELETE FROM CONTA_RECEBER WHERE %1 = ?%2").arg(coluna, condicaoForma()));
    // Rows typed in the cash book (AUTOMATICO "N") and settlement rows stay.
    executar(QStringLiteral("DELETE FROM CAIXA WHERE %1 = ?%2 AND CREDITO > 0 AND COALESCE(AUTOMATICO, 'S') <> 'N' "
                            "AND ID_CONTA_RECEBER IS NULL")
                 .arg(coluna, condicaoForma()));
}

void MovimentoFinanceiro::lancarCaixa(fb::Transaction &transacao, const Credito &credito) const
{
    fb::Statement inserir(transacao,
                          QStringLiteral("INSERT INTO CAIXA (DESCRICAO, %1, DATA, COD_PAGAMENTO, AUTOMATICO, "
                                         "ID_PLANO_CONTA, CREDITO) VALUES (?, ?, ?, ?, 'S', ?, ?)")
                              .arg(colunaNumero(m_origem)),
                          fb::Preparation::Kept);
    inserir.setParam(0, descricaoCaixa(credito.parcela));
    inserir.setParam(1, m_numero);
    inserir.setParam(2, credito.data);
    inserir.setParam(3, credito.codPagamento);
    inserir.setParam(4, credito.idPlanoConta);
    inserir.setParam(5, valor(credito.valor));
    inserir.execute(transacao);
}

int MovimentoFinanceiro::excluirCreditoParcela(fb::Transaction &transacao, int parcela) const
{
    if (parcela <= 0)
        return 0;
    fb::Statement comando(transacao,
                          QStringLiteral("DELETE FROM CAIXA WHERE %1 = ? AND CREDITO > 0 AND AUTOMATICO = 'S' AND "
                                         "DESCRICAO = ?%2")
                              .arg(colunaNumero(m_origem), condicaoForma()),
                          fb::Preparation::Kept);
    comando.setParam(0, m_numero);
    comando.setParam(1, descricaoCaixa(parcela));
    if (m_formaPagamento)
        comando.setParam(2, *m_formaPagamento);
    return int(comando.execute(transacao));
}

void MovimentoFinanceiro::gravarParcelas(fb::Transaction &transacao, const Plano &plano) const
{
    if (plano.parcelas.empty())
        return;
    // The last gate before the titles: a plan that does not add up, or
    // points to rows that do not exist, is refused whatever form built it.
    if (const std::optional<QString> recusa = recusaPlano(plano))
        throw RecusaGravacao(*recusa);
    std::vector<int> formas;
    for (const Parcela &p : plano.parcelas) {
        if (std::find(formas.begin(), formas.end(), p.codPagamento) == formas.end())
            formas.push_back(p.codPagamento);
    }
    // The usual plan has one payment form: one query asks for it and the customer.
    const Cadastros cadastros =
        cadastrosExistem(transacao, plano.codigoCliente, formas.front(), formas.size() > 1 ? formas[1] : formas.front());
    if (!cadastros.cliente)
        throw RecusaGravacao(QStringLiteral("Cliente não encontrado! Informe corretamente."));
    bool formasExistem = cadastros.formasPagamento;
    for (size_t i = 2; formasExistem && i < formas.size(); ++i)
        formasExistem = formaPagamentoExiste(transacao, formas[i]);
    if (!formasExistem)
        throw RecusaGravacao(QStringLiteral("Forma de pagamento não encontrada! Informe corretamente."));
    const QString coluna = colunaNumero(m_origem);
    fb::Statement aberta(transacao,
                         QStringLiteral("INSERT INTO CONTA_RECEBER (DESCRICAO, CODIGO_CLI, DOCUMENTO, PARCELA, "
                                        "DATA_VENCIMENTO, VALOR, VALOR_RESTANTE, STATUS, %1, DATA_LANCAMENTO, "
                                        "COD_PAGAMENTO, DIAS, JUROS_PARCELA) VALUES (?, ?, ?, ?, ?, ?, ?, 'N', ?, ?, ?, "
                                        "?, ?)")
                             .arg(coluna),
                         fb::Preparation::Kept);
    std::unique_ptr<fb::Statement> recebida;
    const QString descricao = plano.nomeCliente.left(kTamanhoDescricao);
    int k = 0;
    for (const Parcela &p : plano.parcelas) {
        ++k;
        const bool aVista = plano.idPlanoConta && p.dias == 0;
        if (!aVista) {
            const QVariantList v{descricao.isEmpty() ? QVariant() : QVariant(descricao), plano.codigoCliente,
                                 documento(m_numero, k), k, p.data, valor(p.valor), valor(p.valor), m_numero,
                                 plano.dataLancamento, p.codPagamento, p.dias, valor(p.juros)};
            for (int i = 0; i < v.size(); ++i)
                aberta.setParam(i, v.at(i));
            aberta.execute(transacao);
            continue;
        }
        if (!recebida)
            recebida = std::make_unique<fb::Statement>(
                transacao,
                QStringLiteral("INSERT INTO CONTA_RECEBER (DESCRICAO, CODIGO_CLI, DOCUMENTO, PARCELA, DATA_VENCIMENTO, "
                               "VALOR, VALOR_RESTANTE, STATUS, %1, DATA_LANCAMENTO, COD_PAGAMENTO, DIAS, "
                               "JUROS_PARCELA, JUROS, DESCONTO, VALOR_JUROS, TOTAL_JUROS, DATA_PAG, DATA_ULTIMO_PAG, "
                               "ATRAZO, VALOR_PAGO, TOTAL_PAGO) VALUES (?, ?, ?, ?, ?, ?, 0, 'S', ?, ?, ?, ?, ?, 0, 0, "
                               "0, 0, ?, ?, 0, ?, ?)")
                    .arg(coluna),
                fb::Preparation::Kept);
        const QVariantList v{descricao.isEmpty() ? QVariant() : QVariant(descricao),
                             plano.codigoCliente,
                             documento(m_numero, k),
                             k,
                             p.data,
                             valor(p.valor),
                             m_numero,
                             plano.dataLancamento,
                             p.codPagamento,
                             p.dias,
                             valor(p.juros),
                             p.data,
                             p.data,
                             valor(p.valor),
                             valor(p.valor)};
        for (int i = 0; i < v.size(); ++i)
            recebida->setParam(i, v.at(i));
        recebida->execute(transacao);
        // Every instalment stored as received is money in the cash book.
        lancarCaixa(transacao, Credito{p.data, p.codPagamento, *plano.idPlanoConta, p.valor, k});
    }
}

std::vector<MovimentoFinanceiro::Parcela> MovimentoFinanceiro::parcelasGravadas(fb::Transaction &transacao) const
{
    fb::Statement consulta(transacao,
                           QStringLiteral("SELECT DIAS, DATA_VENCIMENTO, JUROS_PARCELA, VALOR, COD_PAGAMENTO FROM "
                                          "CONTA_RECEBER WHERE %1 = ?%2 ORDER BY NR_DUPLICATA")
                               .arg(colunaNumero(m_origem), condicaoForma()));
    consulta.setParam(0, m_numero);
    if (m_formaPagamento)
        consulta.setParam(1, *m_formaPagamento);
    fb::ResultSet linhas = consulta.open(transacao);
    std::vector<Parcela> parcelas;
    int k = 0;
    while (linhas.next()) {
        Parcela p;
        p.numero = ++k;
        p.dias = linhas.value(0).toInt();
        p.data = linhas.value(1).toDate();
        p.juros = ds::moneyOf(linhas.value(2));
        p.valor = ds::moneyOf(linhas.value(3));
        p.codPagamento = linhas.value(4).toInt();
        parcelas.push_back(p);
    }
    return parcelas;
}

std::optional<int> MovimentoFinanceiro::contaCaixaVenda(fb::Transaction &transacao)
{
    return chave(primeiro(transacao,
                          QStringLiteral("SELECT MIN(ID_PLANO_CONTA) FROM PLANO_CONTA WHERE CAIXA = 'S' AND "
                                         "TIPO_CONTA = 'R'"),
                          {}));
}

std::optional<int> MovimentoFinanceiro::contaPorDescricao(fb::Transaction &transacao, const QString &descricao)
{
    if (descricao.trimmed().isEmpty())
        return std::nullopt;
    return chave(primeiro(transacao,
                          QStringLiteral("SELECT MIN(ID_PLANO_CONTA) FROM PLANO_CONTA WHERE DESCRICAO_PLANO = ?"),
                          {descricao}));
}

Money MovimentoFinanceiro::debitoAberto(fb::Transaction &transacao, int codigoCliente)
{
    const QVariant soma = primeiro(
        transacao, QStringLiteral("SELECT SUM(VALOR) FROM CONTA_RECEBER WHERE CODIGO_CLI = ? AND STATUS = 'N'"),
        {codigoCliente});
    return ds::moneyOf(soma);
}

std::vector<MovimentoFinanceiro::Prazo> MovimentoFinanceiro::prazos(fb::Transaction &transacao, int codPagamento)
{
    fb::Statement consulta(transacao,
                           QStringLiteral("SELECT F.COD_PAGAMENTO, F.DESCRICAO, P.DIAS, P.JUROS FROM FORMA_PAGAMENTO F "
                                          "JOIN PRAZO_PAGAMENTO P ON P.COD_PAGAMENTO = F.COD_PAGAMENTO WHERE "
                                          "F.COD_PAGAMENTO = ? AND F.ATIVO = 'S' ORDER BY P.DIAS, P.ID_PRAZO"));
    consulta.setParam(0, codPagamento);
    fb::ResultSet linhas = consulta.open(transacao);
    std::vector<Prazo> lista;
    while (linhas.next()) {
        Prazo p;
        p.codPagamento = linhas.value(0).toInt();
        p.descricao = linhas.value(1).toString();
        p.dias = linhas.value(2).toInt();
        p.juros = ds::moneyOf(linhas.value(3));
        lista.push_back(p);
    }
    return lista;
}

bool MovimentoFinanceiro::temPrazos(fb::Transaction &transacao, int codPagamento)
{
    return primeiro(transacao, QStringLiteral("SELECT FIRST 1 1 FROM PRAZO_PAGAMENTO WHERE COD_PAGAMENTO = ?"),
                    {codPagamento})
        .isValid();
}

bool MovimentoFinanceiro::clienteExiste(fb::Transaction &transacao, int codigoCliente)
{
    return primeiro(transacao, QStringLiteral("SELECT FIRST 1 1 FROM CLIENTE WHERE CODIGO_CLI = ?"), {codigoCliente})
        .isValid();
}

MovimentoFinanceiro::Cadastros MovimentoFinanceiro::cadastrosExistem(fb::Transaction &transacao, int codigoCliente,
                                                                     int codPagamento1, int codPagamento2)
{
    fb::Statement comando(transacao,
                          QStringLiteral("SELECT (SELECT FIRST 1 1 FROM CLIENTE WHERE CODIGO_CLI = ?), (SELECT FIRST 1 "
                                         "1 FROM FORMA_PAGAMENTO WHERE COD_PAGAMENTO = ?), (SELECT FIRST 1 1 FROM "
                                         "FORMA_PAGAMENTO WHERE COD_PAGAMENTO = ?) FROM RDB$DATABASE"),
                          fb::Preparation::Kept);
    comando.setParam(0, codigoCliente);
    comando.setParam(1, codPagamento1);
    comando.setParam(2, codPagamento2);
    fb::ResultSet linha = comando.open(transacao);
    Cadastros c;
    if (linha.next()) {
        c.cliente = !linha.isNull(0);
        c.formasPagamento = !linha.isNull(1) && !linha.isNull(2);
    }
    return c;
}

bool MovimentoFinanceiro::formaPagamentoExiste(fb::Transaction &transacao, int codPagamento)
{
    return primeiro(transacao, QStringLiteral("SELECT FIRST 1 1 FROM FORMA_PAGAMENTO WHERE COD_PAGAMENTO = ?"),
                    {codPagamento})
        .isValid();
}

} // namespace data
