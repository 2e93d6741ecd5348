#pragma once
// TfrmCadastroUsuario: keeps the users (name, function, password, commission,
// administrator flag). The list is the Auxiliar chain; a user is saved or
// deleted there and applied at once, after the unique-password and
// last-administrator rules were checked again on the users as stored.

#include "platform/widgets/QelForm.h"

#include <optional>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QWidget;

namespace app {
struct ResultadoValidacao;
}
namespace ds {
class TableModel;
}
namespace qel {
class CurrencyEdit;
class DataGrid;
} // namespace qel

class TfrmCadastroUsuario : public qel::QelForm {
    Q_OBJECT
public:
    explicit TfrmCadastroUsuario(QWidget *parent = nullptr);
    ~TfrmCadastroUsuario() override;

    enum class Modo { Consulta, Novo, Edicao };
    Modo modo() const { return m_modo; }

    QPushButton *btnIncluir; // "Incluir", "Gravar" while a user is open
    QPushButton *btnCancelar;
    QPushButton *btnExcluir;
    QWidget *pnlDados;
    QLineEdit *edtNome;
    QLineEdit *edtFuncao;
    QLineEdit *edtSenha;
    qel::CurrencyEdit *edtComissao;
    QCheckBox *chkAdministrador;
    qel::DataGrid *grdUsuarios;
    QPushButton *btnFechar;

    // Double-click on a grid row: the user goes into the panel to be edited.
    void EditarUsuario(int linha);

protected:

private:
    void abrirUsuarios();
    void incluirOuGravar();
    bool gravar();
    void excluir();
    void cancelar();
    void abrirPainel(Modo modo);
    void fecharPorErro();
    // Shows why the save was refused and puts the focus on the field at fault.
    void recusar(const app::ResultadoValidacao &validacao);

    Modo m_modo = Modo::Consulta;
    std::optional<qint64> m_idEditado;
    ds::TableModel *m_modelo = nullptr;
};
