/*
 * Pairs a code edit with a read-only name and keeps the two in step through database look-ups.
 * Text changes arrive by signal and look the name up silently; leaving the edit arrives through an
 * event filter and may show a message. Both paths share one busy flag, so a look-up that moves
 * focus or rewrites the code does not start another.
 */
#include "kit/cadastro/CampoPesquisa.h"

#include "data/untDados.h"
#include "platform/widgets/LeaveField.h"
#include "platform/widgets/QelApplication.h"
#include "platform/widgets/SearchEdit.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>

namespace cadastro {

CampoPesquisa::CampoPesquisa(search::Entidade entidade, const QString &nomeCodigo, const QString &nomeDescricao,
                             QWidget *parent)
    : QWidget(parent)
    , codigo(new qel::SearchEdit(this))
    , descricao(new QLineEdit(this))
    , perfil(search::perfilPesquisa(entidade))
    , consulta(search::consultaDe(entidade))
{
    codigo->setObjectName(nomeCodigo);
    codigo->setMaximumWidth(130);
    descricao->setObjectName(nomeDescricao);
    descricao->setReadOnly(true);
    descricao->setFocusPolicy(Qt::NoFocus);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(codigo);
    layout->addWidget(descricao, 1);
    // Focus given to the composite lands on the code edit, so forms can pass this widget itself as
    // a focus target.
    setFocusProxy(codigo);
    codigo->installEventFilter(this);
    connect(codigo, &qel::SearchEdit::searchClicked, this, qel::guarded([this] { pesquisar(); }));
    connect(codigo, &QLineEdit::textChanged, this, qel::guarded([this] { aoMudar(); }));
}

void CampoPesquisa::pesquisar()
{
    // Setting the text fires textChanged, so with consultarAoMudar the name follows at once;
    // otherwise it waits until the code is left.
    codigo->setText(search::pesquisarCodigo(window(), perfil));
    codigo->setFocus();
}

bool CampoPesquisa::consultar()
{
    if (m_consultando)
        return true;
    // Runs before the blank test, so leaving an empty code also clears the name.
    if (limparAoSair)
        descricao->clear();
    if (codigo->isBlank())
        return true;
    // Set before the message and the setText below: the message can take focus from the edit, and
    // the rewritten code fires textChanged.
    m_consultando = true;
    const search::ResultadoBusca busca = search::buscarNome(*Dados, consulta, codigo->text());
    if (!busca.encontrado) {
        qel::msg::show(aviso, consulta.naoEncontrado, window());
        codigo->setFocus();
        m_consultando = false;
        return false;
    }
    descricao->setText(busca.nome);
    // A code matched by document is replaced by the stored key even without gravarChave.
    if (gravarChave || busca.porDocumento)
        codigo->setText(busca.chaveGravada);
    m_consultando = false;
    emit encontrado(codigo->text(), busca.nome);
    if (focoEncontrado)
        focoEncontrado->setFocus();
    return true;
}

void CampoPesquisa::aoMudar()
{
    if (!consultarAoMudar || m_consultando)
        return;
    // A blank code skips the database.
    const search::ResultadoBusca busca =
        codigo->isBlank() ? search::ResultadoBusca{} : search::buscarNome(*Dados, consulta, codigo->text());
    descricao->setText(busca.encontrado ? busca.nome : QString());
}

bool CampoPesquisa::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == codigo) {
        if (event->type() == QEvent::KeyPress && enterPesquisa) {
            auto *tecla = static_cast<QKeyEvent *>(event);
            const bool enter = tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter;
            if (enter && codigo->isBlank()) {
                qel::guarded([this] { pesquisar(); })();
                return true; // the form must not move the focus on as well
            }
        } else if (consultarAoSair && qel::leavesField(event)) {
            // The result is dropped and the event still goes on, so a failed look-up returns the
            // focus rather than blocking the leave.
            qel::guarded([this] { consultar(); })();
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace cadastro
