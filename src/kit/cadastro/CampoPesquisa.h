#pragma once
// The lookup edit: a code with a search button, and beside it the read-only
// name of the row the code names. The button (and, where asked, Enter in the
// empty code) opens the quick search with the entity's profile; leaving a
// filled code looks the name up. A code that names nothing shows the
// entity's "não encontrado" text and gets the focus back. The code may take
// an edit mask (codigo->setEditMask): only its literals count as empty.
//
//   auto *grupo = new cadastro::CampoPesquisa(search::Entidade::Grupo,
//                                             "cmbedtCodigoGrupo", "edtNomeGrupo", this);
//   grupo->enterPesquisa = true;
//   grupo->focoEncontrado = cmbbxUnidade;

#include "kit/search/Entidades.h"
#include "platform/widgets/Messages.h"

#include <QPointer>
#include <QWidget>

class QLineEdit;

namespace qel {
class SearchEdit;
}

namespace cadastro {

class CampoPesquisa : public QWidget {
    Q_OBJECT
public:
    CampoPesquisa(search::Entidade entidade, const QString &nomeCodigo, const QString &nomeDescricao,
                  QWidget *parent = nullptr);

    qel::SearchEdit *codigo;
    QLineEdit *descricao;

    // What the search button opens (the sixteen arguments of the quick
    // search, with bound parameters) and what leaving the code looks up;
    // both start as the entity's, a form may change them.
    search::PerfilPesquisa perfil;
    search::Consulta consulta;

    // Enter in an empty code opens the search.
    bool enterPesquisa = false;
    // Every change of the code looks the name up (silently: a code that
    // names nothing just clears the name).
    bool consultarAoMudar = false;
    // Leaving the code clears the name before looking up.
    bool limparAoSair = false;
    // Leaving the code looks it up (and says when it names nothing).
    bool consultarAoSair = true;
    // The code takes the key as stored (product codes).
    bool gravarChave = false;
    // Where the focus goes when leaving found the row; nowhere in particular when null.
    QPointer<QWidget> focoEncontrado;
    // How the "não encontrado" text is shown.
    qel::msg::Kind aviso = qel::msg::Kind::Plain;

    // The search button: the chosen code into the edit (empty when none was
    // chosen), and the focus to it.
    void pesquisar();
    // Leaving the code: true when it is empty or names a row; false after
    // the "não encontrado" text, with the focus back on the code.
    bool consultar();

signals:
    // A look-up found the row.
    void encontrado(const QString &codigo, const QString &nome);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void aoMudar();

    bool m_consultando = false;
};

} // namespace cadastro
