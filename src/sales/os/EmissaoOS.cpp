/*
 * Keeps the single, program-wide set of callbacks the service-order form uses to reach other
 * forms, each entry starting as a notice so that it can be called before anything is registered.
 */
#include "sales/os/EmissaoOS.h"

#include "kit/search/Cadastros.h"
#include "platform/widgets/Messages.h"

namespace vendas {

namespace {

void indisponivel(QWidget *pai)
{
    qel::msg::information(QString::fromUtf8(search::kFuncaoIndisponivel), pai);
}

ServicosOS padrao()
{
    ServicosOS s;
    s.historico = [](EmissaoOS &os, const QString &, const QString &) { indisponivel(os.janela()); };
    s.buscar = [](QWidget *pai) {
        // An empty number means nothing was chosen, so the caller loads no order.
        indisponivel(pai);
        return QString();
    };
    s.imprimir = [](QWidget *pai, const QString &) { indisponivel(pai); };
    s.editarRelatorio = [](QWidget *pai) { indisponivel(pai); };
    return s;
}

} // namespace

ServicosOS &servicosOS()
{
    static ServicosOS instancia = padrao();
    return instancia;
}

void restaurarServicosOS()
{
    // Assigns into the same object, so references already taken from servicosOS() stay valid.
    servicosOS() = padrao();
}

} // namespace vendas
