#pragma once
// Sales, quotes, service orders and stock documents as the main window sees
// them: each form registers its commands here.

class TfrmPrincipal;

namespace vendas {

void registrarVendas(TfrmPrincipal &principal);
// The service-order form's "Histórico", "Buscar O. S.", "Imprimir" and
// "Editar Relatorio" (part of registrarVendas).
void instalarServicosOS();

} // namespace vendas
