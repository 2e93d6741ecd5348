#pragma once
// Payables, receivables, cash book, cheques, cards and invoices as the main
// window sees them: each form registers its commands here.

class TfrmPrincipal;

namespace financeiro {

void registrarFinanceiro(TfrmPrincipal &principal);

} // namespace financeiro
