#pragma once
// TfrmControleAcesso: edits a user's rights string, one row per rights
// position (the menu entry's hint and whether it is open). The rows live in
// memory only; "Gravar" writes the whole string back to the user.

#include "app/AccessRights.h"
#include "platform/widgets/QelForm.h"

#include <optional>

class QAction;
class QComboBox;
class QPushButton;
class QWidget;

namespace qel {
class DataGrid;
}

class ModeloAcesso;

class TfrmControleAcesso : public qel::QelForm {
    Q_OBJECT
public:
    explicit TfrmControleAcesso(QWidget *parent = nullptr);
    ~TfrmControleAcesso() override;

    static constexpr int kColunaLiberado = 1;

    const app::EditorAcesso &editor() const { return m_editor; }
    // The key kept by "Exibir acessos" for "Gravar".
    std::optional<qint64> usuarioExibido() const { return m_usuario; }

    QWidget *pnlSelecao;
    QComboBox *cmbUsuario;
    QPushButton *btnExibir;
    qel::DataGrid *grdAcesso;
    QAction *mniMarcarTodos;
    QAction *mniDesmarcarTodos;
    QPushButton *btnGravar;
    QPushButton *btnCancelar;
    QPushButton *btnFechar;

    // Switches a row between "S" and "N" (a click in "Liberado", or space).
    void AlternarLinha(int linha);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void exibirAcessos();
    void gravar();
    void cancelar();

    app::EditorAcesso m_editor;
    ModeloAcesso *m_modelo = nullptr;
    std::optional<qint64> m_usuario;
};
