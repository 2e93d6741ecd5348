/*
 * Turns what is typed in the entry fields into lines of the document's list. Signals of the
 * widgets run the form's callbacks in m_acoes; the look-up steps take the actual query as
 * `buscar`, and an item added to the list ends in incluido, which refreshes grid, totals and
 * entry. excluirItem and recalcularTotais go through the functions stored by mostrarTotais, which
 * must therefore run first: an empty std::function throws when called.
 */
#include "kit/documento/InclusaoItens.h"

#include "kit/documento/ConsultasEstoque.h"
#include "kit/documento/FormularioDocumento.h"
#include "kit/documento/GradeItens.h"
#include "kit/documento/ListaSuspensa.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/Messages.h"
#include "platform/widgets/QelApplication.h"
#include "platform/widgets/SearchEdit.h"
#include "util/untBiblioteca.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <memory>

namespace documento {

InclusaoItens::InclusaoItens(FormularioDocumento *form, ModeloItens *modelo, const Campos &campos, Acoes acoes)
    : QObject(form)
    , m_form(form)
    , m_modelo(modelo)
    , m_campos(campos)
    , m_acoes(std::move(acoes))
{
    // The form is also the QObject parent, so it deletes this object; the raw pointers kept here
    // rely on that lifetime.
    form->m_inclusao = this;
    ligarCampoCodigo(m_campos.codigo, m_acoes.consultarCodigo, m_acoes.pesquisar);
    if (m_campos.descricao) {
        // Left by Enter, the form has moved the focus on already: the look-up
        // runs after that, once, and places it.
        auto pendente = std::make_shared<bool>(false);
        // Both lambdas share the flag, so a second editingFinished before the timer fires, or
        // while the look-up is still running, starts no other one.
        connect(m_campos.descricao->lineEdit(), &QLineEdit::editingFinished, this, [this, pendente] {
            if (*pendente)
                return;
            *pendente = true;
            QTimer::singleShot(0, this, [this, pendente] {
                qel::guarded([this] { m_acoes.consultarDescricao(); })();
                *pendente = false;
            });
        });
    }
    connect(m_campos.adicionar, &QPushButton::clicked, this, qel::guarded([this] { m_acoes.adicionar(); }));
}

InclusaoItens::~InclusaoItens() = default;

void InclusaoItens::avisar(const QString &texto)
{
    if (m_campos.aviso == Aviso::Simples)
        qel::msg::plain(texto, m_form);
    else
        qel::msg::warning(texto, m_form);
}

void InclusaoItens::naoEncontrado()
{
    avisar(QString::fromUtf8(kMsgProdutoNaoEncontrado));
    m_campos.codigo->setFocus();
}

void InclusaoItens::consultarCodigo(const std::function<bool(const QString &)> &buscar)
{
    if (AllTrim(m_campos.codigo->text()).isEmpty())
        return;
    // The text goes to `buscar` as typed; trimming only decides whether it is blank.
    if (!buscar(m_campos.codigo->text()))
        naoEncontrado();
}

void InclusaoItens::consultarDescricao(const std::function<bool(const QString &)> &buscar)
{
    const QString descricao = m_campos.descricao->currentText();
    // A typed code wins: with both fields filled, the description is not looked up.
    if (AllTrim(descricao).isEmpty() || !AllTrim(m_campos.codigo->text()).isEmpty())
        return;
    if (!buscar(descricao))
        naoEncontrado();
}

void InclusaoItens::pesquisar(const search::PerfilPesquisa &perfil, bool manterSeNada)
{
    const QString codigo = documento::pesquisar(m_form, perfil);
    if (!manterSeNada || !codigo.isEmpty())
        m_campos.codigo->setText(codigo);
    m_campos.codigo->setFocus();
}

void InclusaoItens::reconsultar(const std::optional<QString> &consultado, const std::function<void(const QString &)> &buscar)
{
    // With "10" looked up last, " 10 " queries nothing and "12" queries again; with no earlier
    // look-up, every non-blank code is queried.
    const QString codigo = AllTrim(m_campos.codigo->text());
    if (!codigo.isEmpty() && (!consultado || *consultado != codigo))
        buscar(m_campos.codigo->text());
}

bool InclusaoItens::quantiasValidas(const qel::CurrencyEdit *quantidade, const qel::CurrencyEdit *preco)
{
    // A price of zero passes, a quantity of zero does not.
    return quantidade->hasValidText() && quantidade->value() > qel::Money() && preco->hasValidText()
        && preco->value() >= qel::Money();
}

void InclusaoItens::recusar()
{
    avisar(QString::fromUtf8(kMsgInformeDados));
    if (m_campos.limparAoRecusar)
        m_acoes.limpar();
    m_campos.codigo->setFocus();
}

void InclusaoItens::naoCabe()
{
    // Unlike recusar, the entry stays filled, so only the quantity has to be retyped.
    qel::msg::warning(QString::fromUtf8(qel::kMsgTooLarge), m_form);
    m_campos.quantidade->setFocus();
}

void InclusaoItens::incluido()
{
    m_modelo->atualizar();
    m_form->RecalcularTotais();
    concluir();
}

void InclusaoItens::excluirItem(int linha)
{
    // A grid without a current row may give -1; that, or a row equal to the list's size, changes
    // nothing.
    if (linha < 0 || linha >= m_lista.tamanho())
        return;
    m_lista.remover(linha);
    m_modelo->atualizar();
    recalcularTotais();
}

void InclusaoItens::recalcularTotais()
{
    m_totalQuantidade->setValue(m_lista.quantidade());
    m_totalValor->setValue(m_lista.valor());
    m_modelo->atualizar();
}

void InclusaoItens::concluir()
{
    m_acoes.limpar();
    m_campos.codigo->setFocus();
}

} // namespace documento
