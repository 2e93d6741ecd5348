#pragma once
// TfrmCadastroVeiculo: "Cadastro de Veiculos", the vehicles or equipment one
// customer brings to the shop, listed and edited in one window (service
// orders pick theirs from these rows). The opener sets CodigoCliente, shows
// the form modally and frees it; nothing is read back.
//
//   search::registrarInclusaoVeiculo(...)  // the customer form and the quick search open it so

#include "platform/widgets/QelForm.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <memory>

class QLineEdit;
class QPushButton;

namespace ds {
class ClientDataSet;
class TableModel;
} // namespace ds
namespace qel {
class DataGrid;
}

class TfrmCadastroVeiculo : public qel::QelForm {
    Q_OBJECT
public:
    explicit TfrmCadastroVeiculo(QWidget *parent = nullptr);
    ~TfrmCadastroVeiculo() override;

    // The owner's CODIGO_CLI, as text.
    QString CodigoCliente;

    // Reads the owner's vehicles again, by model.
    void CarregaVeiculos();
    void btbtnGravarClick();
    void btbtnCancelarClick();
    void btbtnExcluirClick();
    // Copies the vehicle under the cursor into the edits; the next "Gravar" updates it.
    void DBGrid1DblClick();

    ds::ClientDataSet &veiculos() { return *m_lista; }
    // The next "Gravar" adds a vehicle (false: it updates the one opened by double click).
    bool novoVeiculo() const { return m_novo; }

    QLineEdit *edtDescricao;
    QLineEdit *edtModelo;
    QLineEdit *edtMarca;
    QLineEdit *edtPlaca;
    QLineEdit *edtAnoFab;
    QLineEdit *edtAnoMod;
    QLineEdit *edtCor;
    QLineEdit *edtRenavan;
    QLineEdit *edtChassi;
    QLineEdit *edtKm;
    qel::DataGrid *DBGrid1;
    QPushButton *btbtnGravar;
    QPushButton *btbtnCancelar;
    QPushButton *btbtnExcluir;
    QPushButton *btbtnFechar;

protected:
    void showEvent(QShowEvent *event) override;

private:
    struct Coluna {
        const char *campo;
        QLineEdit *edit;
    };
    QList<Coluna> colunas() const;
    QVariant cliente() const;

    std::unique_ptr<ds::ClientDataSet> m_lista;
    ds::TableModel *m_modelo;
    bool m_novo = true;
    QVariant m_chave; // CHAVE of the vehicle opened by double click
    bool m_mostrado = false;
};
