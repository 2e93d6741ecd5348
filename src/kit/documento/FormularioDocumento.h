#pragma once
// What the stock document and the purchase order forms share: the buttons
// "Novo", "Salvar", "Localizar", "Excluir", "Cancelar", "&Fechar"; the three
// states (idle: the areas off, "Novo", "Localizar", "Fechar" on; new: the
// areas on, only "Salvar" and "Cancelar"; loaded: also "Excluir"); Esc going
// back one control; closing only through "&Fechar" (a refused save or delete
// leaves the document on screen as typed, whatever the error); the delete
// question; and the item grid's Delete, leaving and refused-value message.
// Each form says what its buttons do.

#include "data/untDados.h"
#include "platform/widgets/QelForm.h"

#include <functional>

class QHBoxLayout;
class QPushButton;

namespace documento {

class GradeItens;
class InclusaoItens;
class ModeloItens;

class FormularioDocumento : public qel::QelForm {
    Q_OBJECT
public:
    enum class Estado { Ocioso, Novo, Carregado };

    Estado estado() const { return m_estado; }

    virtual void Novo() = 0;
    virtual void Salvar() = 0;
    virtual void Localizar() = 0;
    virtual void Excluir() = 0;
    virtual void Cancelar() = 0;
    // The item entry's, when it shows the list's totals
    // (InclusaoItens::mostrarTotais); otherwise the form gives its own.
    virtual void ExcluirItem(int linha);
    virtual void RecalcularTotais();

    QPushButton *btbtnNovo = nullptr;
    QPushButton *btbtnSalvar = nullptr;
    QPushButton *btbtnLocalizar = nullptr;
    QPushButton *btbtnExcluir = nullptr;
    QPushButton *btbtnCancelar = nullptr;
    QPushButton *btbtnFechar = nullptr;

protected:
    FormularioDocumento(const char *nome, const QString &titulo, QWidget *parent);

    // Makes the buttons (after the form's own controls) and gives their row
    // for the form's layout.
    QHBoxLayout *criarBotoes();
    // The areas the states turn on and off.
    void definirAreas(const QList<QWidget *> &areas) { m_areas = areas; }
    void ligarGrade(GradeItens *grade, ModeloItens *modelo);

    void entrarOcioso();
    void entrarNovo();
    void entrarCarregado();
    // Asks `pergunta`, deletes with `excluir` and goes idle; a refused delete
    // leaves the document loaded.
    void excluirDocumento(const QString &pergunta, const std::function<data::Gravacao()> &excluir);

    bool canClose() override { return m_podeFechar; }

private:
    void habilitarAreas(bool habilitar);

    friend class InclusaoItens; // it makes itself the form's item entry
    InclusaoItens *m_inclusao = nullptr;
    QList<QWidget *> m_areas;
    Estado m_estado = Estado::Ocioso;
    bool m_podeFechar = false;
};

} // namespace documento
