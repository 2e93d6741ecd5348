#include "sales/balcao/FechamentoVendaRules.h"

#include "data/MovimentoFinanceiro.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/firebird/Connection.h"
#include "platform/firebird/Statement.h"
#include "platform/firebird/Transaction.h"
#include "platform/format/DisplayFormat.h"

namespace vendas {

namespace {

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
    Valor2 = segundaLinha ? valor2 : Money();
    SegundaLinha = segundaLinha;
    ValorPago = Money();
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

void FechamentoVendaRules::CalcularTotal()
{
    // A zero discount keeps the freight in the total.
    Total = ValorVenda - Desconto + Frete;
}

SaidaDesconto FechamentoVendaRules::SairDesconto(const std::function<bool()> &liberar)
{
    if (Desconto <= Money()) {
        Desconto = Money();
        DescontoLiberado.reset();
        CalcularTotal();
        return SaidaDesconto::Aceito;
    }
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
    DescontoLiberado = Desconto;
    CalcularTotal();
    return SaidaDesconto::Aceito;
}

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
    const Money antes1 = Valor1, antes2 = Valor2;
    const bool antesSegunda = SegundaLinha;
    if (Valor1 > Money() && Valor1 < Total) {
        if (!SegundaLinha) {
            SegundaLinha = true;
            Valor2 = Total - Valor1;
        } else {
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
    if (!DescontoLiberado || *DescontoLiberado != Desconto)
        return QString::fromUtf8(kMsgDescontoNaoAutorizado);
    return std::nullopt;
}

bool FechamentoVendaRules::ExcedeLimite(Money total, Money debitos, Money limite)
{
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
    auto campo = [&](const char *nome) -> ds::Field & { return venda.fieldByName(QLatin1String(nome)); };
    auto dinheiro = [](Money m) { return QVariant(m.toDouble()); };
    campo("ID_USUARIO").setValue(c.idUsuario);
    campo("ID_USUARIO_ALTERA").setValue(c.idUsuarioAltera > 0 ? QVariant(c.idUsuarioAltera) : QVariant());
    campo("CODIGO_CLI").setValue(c.codigoCliente);
    campo("OBS_VENDA").setValue(texto(c.observacao));
    campo("DATA").setValue(c.data);
    campo("HORA").setValue(c.hora);
    campo("DESCONTO").setValue(dinheiro(c.desconto));
    campo("FRETE").setValue(dinheiro(c.frete));
    campo("TOTAL_VENDA").setValue(dinheiro(c.total));
    campo("VALOR_PAG1").setValue(dinheiro(c.valor1));
    campo("VALOR_PAG2").setValue(dinheiro(c.valor2));
    campo("COD_PAGAMENTO").setValue(c.codPagamento1);
    campo("COD_PAGAMENTO2").setValue(c.codPagamento2);
    campo("MARCA_VENDA").setValue(texto(c.marca));
    campo("MODELO_VENDA").setValue(texto(c.modelo));
    campo("PLACA_VENDA").setValue(texto(c.placa));
    campo("KM_VENDA").setValue(texto(c.km));
    campo("TIPO_VENDA").setValue(QStringLiteral("N"));
    if (c.idFuncionario)
        campo("ID_FUNCIONARIO").setValue(*c.idFuncionario);
    campo("STATUS").setValue(c.status);
    campo("DATA_FINALIZADO").setValue(c.dataFinalizado.isValid() ? QVariant(c.dataFinalizado) : QVariant());
}

QDateTime momentoFinalizado(const QString &dataFinalizadoDigitada, const QDateTime &agora)
{
    const std::optional<QDate> dia = qel::fmt::parseDate(dataFinalizadoDigitada, agora.date());
    const QTime hora(agora.time().hour(), agora.time().minute(), agora.time().second());
    return QDateTime(dia ? *dia : agora.date(), hora);
}

CreditoCliente lerCredito(fb::Connection &conexao, int codigoCliente)
{
    CreditoCliente credito;
    fb::Transaction transacao(conexao, leitura());
    fb::Statement limite(transacao, QStringLiteral("SELECT LIMITE_CLI FROM CLIENTE WHERE CODIGO_CLI = ?"));
    limite.setParam(0, codigoCliente);
    fb::ResultSet linha = limite.open(transacao);
    if (linha.next()) {
        credito.existe = true;
        credito.limite = Money::fromDouble(linha.value(0).toDouble());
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
    const bool valida = linha.next() && linha.value(0).toString().trimmed() == QLatin1String("S");
    linha.close();
    transacao.commit();
    return valida;
}

bool FechamentoVendaRules::ValoresNoLimite() const
{
    const Money total = ValorVenda - Desconto + Frete;
    for (const Money valor : {ValorVenda, Desconto, Frete, total, Valor1, Valor2, ValorPago, Troco()})
        if (!valor.inRange())
            return false;
    return true;
}

} // namespace vendas
