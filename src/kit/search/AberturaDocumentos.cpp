/*
 * Keeps one opener per document kind and calls it on request, so callers need not know the forms.
 * Registering replaces the previous opener, and an empty one makes the call show the unavailable
 * message again.
 */
#include "kit/search/AberturaDocumentos.h"

#include "kit/search/Cadastros.h"
#include "platform/widgets/Messages.h"

namespace vendas {

namespace {

struct Abridores {
    AbridorDocumento venda;
    AbridorDocumento ordemServico;
};

Abridores &abridores()
{
    // Built on first use, so registration works however early it happens.
    static Abridores a;
    return a;
}

// A copy: the form it opens may register openers again while it runs.
bool abrir(const AbridorDocumento abridor, QWidget *parent, qint64 numero)
{
    if (!abridor) {
        qel::msg::information(QString::fromUtf8(search::kFuncaoIndisponivel), parent);
        return false;
    }
    abridor(parent, numero);
    // True means the opener ran, not that the document was found.
    return true;
}

} // namespace

void registrarAberturaVenda(AbridorDocumento abridor)
{
    abridores().venda = std::move(abridor);
}

bool AbrirVenda(QWidget *parent, qint64 numero)
{
    return abrir(abridores().venda, parent, numero);
}

void registrarAberturaOrdemServico(AbridorDocumento abridor)
{
    abridores().ordemServico = std::move(abridor);
}

bool AbrirOrdemServico(QWidget *parent, qint64 numero)
{
    return abrir(abridores().ordemServico, parent, numero);
}

} // namespace vendas
