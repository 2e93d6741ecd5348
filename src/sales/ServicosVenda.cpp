#include "sales/ServicosVenda.h"

#include "platform/widgets/Messages.h"

namespace vendas {

namespace {

void indisponivel(QWidget *pai)
{
    qel::msg::information(QString::fromUtf8(kMsgNaoDisponivel), pai);
}

ServicosVenda padrao()
{
    ServicosVenda s;
    const ServicosVenda::PorVenda aviso = [](QWidget *pai, const QString &) { indisponivel(pai); };
    s.imprimirRecibo = aviso;
    s.emitirComprovante = aviso;
    s.imprimirFichas = aviso;
    s.imprimirCarne = aviso;
    s.pesquisaAvancada = [](QWidget *pai) {
        indisponivel(pai);
        return QString();
    };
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
