#pragma once
// TfrmHistoricoCompraVenda: "Histórico de Compras/Vendas", everything a
// customer has bought, sales and service orders together (the database's
// HISTORICO_VENDA and HISTORICO_ITEM_VENDA), newest first, with the items of
// the document under the cursor. A double click opens the sale on the
// counter or the order on its form and reads the history again afterwards.
// The customer form opens it:
//   TfrmHistoricoCompraVenda f(this); f.MostraHistorico("C", codigo); f.exec();

#include "platform/widgets/QelForm.h"

#include <QString>

class QPushButton;

namespace qel {
class DataGrid;
}
namespace search {
class DetalhePorChave;
class GradePesquisa;
} // namespace search

class TfrmHistoricoCompraVenda : public qel::QelForm {
    Q_OBJECT
public:
    explicit TfrmHistoricoCompraVenda(QWidget *parent = nullptr);
    ~TfrmHistoricoCompraVenda() override;

    // Type "C" (a customer) and the customer's code. A code that is no whole
    // number shows an empty history.
    void MostraHistorico(const QString &tipo, const QString &codigo);
    void dbgrdDadosDblClick();

    search::GradePesquisa &documentos() { return *m_documentos; }
    search::DetalhePorChave &itens() { return *m_itens; }

    qel::DataGrid *dbgrdDados;
    qel::DataGrid *dbgrdItens;
    QPushButton *btbtnFechar;

private:
    void mostrarItens();

    QString m_tipo;
    QString m_codigo;
    search::GradePesquisa *m_documentos;
    search::DetalhePorChave *m_itens;
};
