// The card client's part of the counter-sale screen, apart because the
// client's header and the till's both declare a TTipoImpressao.
#include "sale/screen/UVendaBalcaoTEF.h"

#include "core/UConstantes.h"
#include "shell/UConfig.h"
#include "tef/uTEF.h"

bool TEFAtivoVendaBalcao() { return TConfigIni::GetInstance()->TEF().AtivarTEF() && TEFGlobal; }

void LimparTransacoesTEFVendaBalcao(bool finalizarPendentes) {
  if (!TEFAtivoVendaBalcao()) return;
  if (finalizarPendentes) TEFGlobal->FinalizaTransacao();
  TEFGlobal->GetTransacoesEfetuadas().ApagaArquivo();
  TEFGlobal->GetTransacoesEfetuadas().Clear();
}
