#pragma once
// The service-order form (TfrmEmissaoOS) as other forms see it, and the forms
// it opens that are built elsewhere.
//
// Opening a stored order (the sale/order lookup of F5, the customer history,
// the service-order history and search): the form is created, AbrirExistente
// set, CarregarOrdemServico(number) called before it is shown, shown modally
// and freed. abrirOrdemServicoGravada does exactly that:
//
//   vendas::abrirOrdemServicoGravada(this, 57);
//
// The service-order history, the advanced search and the printing reach the
// open form through EmissaoOS, never through a global. Their registrations
// fill servicosOS(); until then each entry says "Função ainda não
// disponível.":
//
//   vendas::servicosOS().historico = [](vendas::EmissaoOS &os, const QString &cliente, const QString &veiculo) {
//       // TfrmConsultaHistoricoOS on os.janela(), its filter fields = cliente, veiculo;
//       // a double click: os.CarregarOrdemServico(numos), then the history closes;
//       // "Imprimir": os.ImprimirOrdemServico(numos)
//   };
//   vendas::servicosOS().buscar = [](QWidget *pai) { /* TfrmPesquisaAvancadaOrdemServico */ return numeroOS; };
//   vendas::servicosOS().imprimir = [](QWidget *pai, const QString &numos) { /* the order's printout */ };
//   vendas::servicosOS().editarRelatorio = [](QWidget *pai) { /* "Editar Relatorio": the layout editor */ };
//
// What the form's buttons call: "Histórico" -> historico(form, customer code,
// vehicle key as typed); "Buscar O. S." -> buscar, then CarregarOrdemServico
// with the number returned (empty: nothing); "Imprimir" -> the form's
// ImprimirOrdemServico(number shown) -> imprimir; the context menu of
// "Imprimir", "Editar Relatorio" -> editarRelatorio.

#include <QString>
#include <QtGlobal>

#include <functional>

class QWidget;

namespace vendas {

class EmissaoOS {
public:
    virtual ~EmissaoOS() = default;

    // Loads the stored order with that number (text). Empty, not a number or
    // not on file: nothing changes and nothing is said. With the company's
    // "password to change a sale" set, the password dialog asks first;
    // cancelled: nothing changes.
    virtual void CarregarOrdemServico(const QString &numero) = 0;
    // Prints the stored order through servicosOS().imprimir.
    virtual void ImprimirOrdemServico(const QString &numero) = 0;
    // The form, parent of the forms opened for it.
    virtual QWidget *janela() = 0;
};

struct ServicosOS {
    // "Histórico": the history of the customer's orders.
    std::function<void(EmissaoOS &os, const QString &codigoCliente, const QString &codigoVeiculo)> historico;
    // "Buscar O. S.": the chosen order number, empty when none was chosen.
    std::function<QString(QWidget *pai)> buscar;
    // The printout of a stored order.
    std::function<void(QWidget *pai, const QString &numero)> imprimir;
    // "Editar Relatorio" of the print button's menu.
    std::function<void(QWidget *pai)> editarRelatorio;
};

ServicosOS &servicosOS();
// Every entry back to the notice (for tests).
void restaurarServicosOS();

// The service-order form with the stored order loaded, shown modally, freed.
void abrirOrdemServicoGravada(QWidget *parent, qint64 numero);

} // namespace vendas
