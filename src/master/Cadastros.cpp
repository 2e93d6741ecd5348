#include "master/Cadastros.h"

namespace cadastros {

void registrarCadastros(TfrmPrincipal &)
{
    // No record-keeping form yet: the browser opens its searches and says
    // the form is not available.
}

} // namespace cadastros
