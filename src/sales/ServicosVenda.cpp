#include "sales/ServicosVenda.h"

#include "platform/widgets/Messages.h"

namespace vendas {

namespace {

ServicosVenda padrao()
{
    ServicosVenda s;
    const ServicosVenda::PorVenda aviso = [](QWidget *pai, const QString &) {
        qel::msg::information(QString::fromUtf8(kMsgNaoDisponivel), pai);
    };
    s.imprimirRecibo = aviso;
    s.emitirComprovante = aviso;
    s.imprimirFichas = aviso;
    s.imprimirCarne = aviso;
    return s;
}

} // namespace

ServicosVenda &servicos()
{
    static ServicosVenda instancia = padrao();
    return instancia;
}

void restaurarServicos()
{
    servicos() = padrao();
}

} // namespace vendas
