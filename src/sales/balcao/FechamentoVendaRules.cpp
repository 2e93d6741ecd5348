/*
 * Keeps the amounts of a sale being closed consistent, and reads and writes the data that closing
 * needs. Carregar sets the starting state; then each rule for leaving a field changes the shared
 * members and returns an outcome the form acts on. Total is stored, not computed on reading, so it
 * has to be refreshed after the sale value, discount or freight changes and before the payment
 * amounts are judged against it. The final checks look at the same members again, while the free
 * functions handle the VENDA header, the finishing time and the credit data.
 */
#include "sales/balcao/FechamentoVendaRules.h"

#include "data/MovimentoFinanceiro.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/ColumnMap.h"
#include "platform/firebird/Connection.h"
#include "platform/firebird/Statement.h"
#include "platform/firebird/Transaction.h"
#include "platform/format/DisplayFormat.h"

namespace vendas {

namespace {

// Trimming comes before the empty test, so a field holding only blanks is also written as NULL.
QVariant texto(const QString &t)
{
    const QString limpo = t.trimmed().toUpper();
    return limpo.isEmpty() ? QVariant() : QVariant(limpo);
}

fb::TransactionOptions leitura()
{
    fb::TransactionOptions opcoes;
    opcoes.readOnly = true;
    return opcoes;
}

} // namespace

void FechamentoVendaRules::Carregar(Money valorVenda, Money desconto, Money frete, Money valor1, Money valor2,
                                    bool segundaLinha, bool novaVenda)
{
    ValorVenda = valorVenda;
    Desconto = desconto;
    Frete = frete;
    Valor1 = valor1;
    // A second amount without its line is dropped, so a hidden value cannot enter the later
    // checks.
    Valor2 = segundaLinha ? valor2 : Money();
    SegundaLinha = segundaLinha;
    ValorPago = Money();
    // Permission does not carry over from an earlier load: a stored sale with a positive discount
    // needs a password again before ConferirDesconto accepts it.
    DescontoLiberado.reset();
    CalcularTotal();
    // Otherwise F4 at once would store a first amount (and a cash credit) of
    // 0. A stored quote carries no amounts and starts the same way.
    if (Valor1.isZero() && !SegundaLinha && (novaVenda || Valor2.isZero())) {
        Valor1 = Total;
        return;
    }
    // A stored sale whose total changed since: its amounts made to fit it at
    // once, as F4 would.
    if (!novaVenda)
        ConferirValores();
}

// Sale value 200, discount 20 and freight 15 give 195. The payment amounts are not touched here;
// SairValor1 or ConferirValores adjusts them afterwards.
void FechamentoVendaRules::CalcularTotal()
{
    // A zero discount keeps the freight in the total.
    Total = ValorVenda - Desconto + Frete;
}

SaidaDesconto FechamentoVendaRules::SairDesconto(const std::function<bool()> &liberar)
{
    // A negative discount is turned into zero, and neither case asks for a password.
    if (Desconto <= Money()) {
        Desconto = Money();
        DescontoLiberado.reset();
        CalcularTotal();
        return SaidaDesconto::Aceito;
    }
    // The password comes before the size check, so a discount above the sale value is also asked
    // about first.
    if (!liberar()) {
        Desconto = Money();
        DescontoLiberado.reset();
        CalcularTotal();
        return SaidaDesconto::NaoAutorizado;
    }
    if (Desconto > ValorVenda) {
        DescontoLiberado.reset();
        return SaidaDesconto::Incorreto;
    }
    // The amount itself is remembered, not just a yes, so that ConferirDesconto can tell when the
    // discount was changed after the password.
    DescontoLiberado = Desconto;
    CalcularTotal();
    return SaidaDesconto::Aceito;
}

// Leaves one of two states: a first amount strictly between zero and the total with the rest on
// the second line, or a single amount equal to the total. With a total of 100, typing 60 sets the
// second to 40, while 0 or 130 becomes 100 on one line. A second amount typed earlier is
// overwritten in both.
SaidaValor1 FechamentoVendaRules::SairValor1()
{
    if (Valor1 > Money() && Valor1 < Total) {
        SegundaLinha = true;
        Valor2 = Total - Valor1;
        return SaidaValor1::SegundaLinha;
    }
    SegundaLinha = false;
    Valor2 = Money();
    if (Valor1 == Total)
        return SaidaValor1::Total;
    Valor1 = Total;
    return SaidaValor1::Corrigido;
}

// Expects a first amount below the total, otherwise the rest it computes would not be positive.
// With a total of 100 and a first amount of 60, a second of 50 or of 0 is put back to 40.
bool FechamentoVendaRules::SairValor2()
{
    if (Valor1 + Valor2 > Total || Valor2 <= Money()) {
        Valor2 = Total - Valor1;
        return false;
    }
    return true;
}

bool FechamentoVendaRules::ConferirValores()
{
    // The state is copied first because the rules below correct the members in place; comparing at
    // the end reveals any correction, whichever rule made it.
    const Money antes1 = Valor1, antes2 = Valor2;
    const bool antesSegunda = SegundaLinha;
    if (Valor1 > Money() && Valor1 < Total) {
        if (!SegundaLinha) {
            SegundaLinha = true;
            Valor2 = Total - Valor1;
        } else {
            // SairValor1 would replace the second amount with the rest even when it is acceptable,
            // so a line already shown goes through SairValor2. If the total fell from 100 to 80
            // with 60 and 40 stored, the 40 becomes 20.
            SairValor2();
        }
    } else {
        SairValor1();
    }
    return antes1 == Valor1 && antes2 == Valor2 && antesSegunda == SegundaLinha;
}

std::optional<QString> FechamentoVendaRules::ConferirDesconto() const
{
    if (Desconto <= Money())
        return std::nullopt;
    if (Desconto > ValorVenda)
        return QString::fromUtf8(kMsgDescontoIncorreto);
    // The amount must equal the one allowed: after a password for 10, a discount of 15 is refused,
    // and so is one of 5.
    if (!DescontoLiberado || *DescontoLiberado != Desconto)
        return QString::fromUtf8(kMsgDescontoNaoAutorizado);
    return std::nullopt;
}

bool FechamentoVendaRules::ExcedeLimite(Money total, Money debitos, Money limite)
{
    // Reaching the limit exactly is allowed: with a limit of 500 and debts of 300, a sale of 200
    // passes and one of 200.01 does not.
    return limite > Money() && total + debitos > limite;
}

QString FechamentoVendaRules::AvisoLimite(Money total, Money debitos)
{
    return QStringLiteral("AVISO : valor da compra - ") + qel::fmt::formatMoney(total, QStringLiteral("R$ #,0.00"))
        + QStringLiteral(" + débitos a receber - ") + qel::fmt::formatMoney(debitos, QStringLiteral("R$ #,0.00"))
        + QStringLiteral(" maior que o limite do cliente.");
}

void preencherCabecalho(ds::ClientDataSet &venda, const CabecalhoFechamento &c)
{
    using C = CabecalhoFechamento;
    // Built once and reused by later calls; its lambdas capture nothing and read only the header
    // passed to write, so no values of an earlier sale stay in it.
    static const auto mapa = ds::ColumnMap<C>()
        .column(QStringLiteral("ID_USUARIO"), &C::idUsuario)
        .written(QStringLiteral("ID_USUARIO_ALTERA"),
                 [](const C &v) { return v.idUsuarioAltera > 0 ? std::optional<int>(v.idUsuarioAltera) : std::nullopt; })
        .column(QStringLiteral("CODIGO_CLI"), &C::codigoCliente)
        .written(QStringLiteral("OBS_VENDA"), [](const C &v) { return texto(v.observacao); })
        .column(QStringLiteral("DATA"), &C::data)
        .column(QStringLiteral("HORA"), &C::hora)
        .column(QStringLiteral("DESCONTO"), &C::desconto)
        .column(QStringLiteral("FRETE"), &C::frete)
        .column(QStringLiteral("TOTAL_VENDA"), &C::total)
        .column(QStringLiteral("VALOR_PAG1"), &C::valor1)
        .column(QStringLiteral("VALOR_PAG2"), &C::valor2)
        .column(QStringLiteral("COD_PAGAMENTO"), &C::codPagamento1)
        .column(QStringLiteral("COD_PAGAMENTO2"), &C::codPagamento2)
        .written(QStringLiteral("MARCA_VENDA"), [](const C &v) { return texto(v.marca); })
        .written(QStringLiteral("MODELO_VENDA"), [](const C &v) { return texto(v.modelo); })
        .written(QStringLiteral("PLACA_VENDA"), [](const C &v) { return texto(v.placa); })
        .written(QStringLiteral("KM_VENDA"), [](const C &v) { return texto(v.km); })
        .written(QStringLiteral("TIPO_VENDA"), [](const C &) { return QStringLiteral("N"); })
        .column(QStringLiteral("STATUS"), &C::status)
        .column(QStringLiteral("DATA_FINALIZADO"), &C::dataFinalizado);
    mapa.write(c, venda);
    // Kept out of the map so that the field is not touched at all when there is no salesman to
    // write.
    if (c.idFuncionario)
        venda.fieldByName(QStringLiteral("ID_FUNCIONARIO")).setValue(*c.idFuncionario);
}

QDateTime momentoFinalizado(const QString &dataFinalizadoDigitada, const QDateTime &agora)
{
    const std::optional<QDate> dia = qel::fmt::parseDate(dataFinalizadoDigitada, agora.date());
    // Rebuilt from hour, minute and second to drop the milliseconds: 14:05:09.750 becomes
    // 14:05:09.
    const QTime hora(agora.time().hour(), agora.time().minute(), agora.time().second());
    return QDateTime(dia ? *dia : agora.date(), hora);
}

// Reads the limit and the open debts within one read-only transaction. For an unknown code existe
// stays false and the limit zero, which ExcedeLimite takes as no limit, so the caller has to look
// at existe to tell the two apart.
CreditoCliente lerCredito(fb::Connection &conexao, int codigoCliente)
{
    CreditoCliente credito;
    fb::Transaction transacao(conexao, leitura());
    fb::Statement limite(transacao, QStringLiteral("SELECT LIMITE_CLI FROM CLIENTE WHERE CODIGO_CLI = ?"));
    limite.setParam(0, codigoCliente);
    fb::ResultSet linha = limite.open(transacao);
    if (linha.next()) {
        credito.existe = true;
        credito.limite = ds::moneyOf(linha.value(0));
    }
    linha.close();
    credito.debitos = data::MovimentoFinanceiro::debitoAberto(transacao, codigoCliente);
    transacao.commit();
    return credito;
}

bool validaLimite(fb::Connection &conexao, int codPagamento)
{
    fb::Transaction transacao(conexao, leitura());
    fb::Statement forma(transacao, QStringLiteral("SELECT VALIDAR_LIMITE FROM FORMA_PAGAMENTO WHERE COD_PAGAMENTO = ?"));
    forma.setParam(0, codPagamento);
    fb::ResultSet linha = forma.open(transacao);
    // next() is tested first, so the value is read only when there is a row; an unknown payment
    // form gives false.
    const bool valida = linha.next() && linha.value(0).toString().trimmed() == QLatin1String("S");
    linha.close();
    transacao.commit();
    return valida;
}

bool FechamentoVendaRules::ValoresNoLimite() const
{
    // Worked out from its parts instead of taken from Total, so the check holds even if
    // CalcularTotal has not run since the last change.
    const Money total = ValorVenda - Desconto + Frete;
    for (const Money valor : {ValorVenda, Desconto, Frete, total, Valor1, Valor2, ValorPago, Troco()})
        if (!valor.inRange())
            return false;
    return true;
}

} // namespace vendas
