// The card client's part of the counter-sale screen.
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

#include "core/Dialogos.h"
#include "sale/controller/uVenda.h"

bool TEFUsadoVendaBalcao() { return TEFAtivoVendaBalcao() && TEFGlobal->GetTransacoesEfetuadas().Count() > 0; }

void ImprimirComprovantesTEFVendaBalcao(TVenda& venda, bool tefUsado) {
  if (!tefUsado || !TEFGlobal) return;
  TListaTransacoesEfetuadas& lista = TEFGlobal->GetTransacoesEfetuadas();
  if (lista.Count() == 0) return;
  bool concluido = false;
  while (!concluido) {
    TReturnBoolean r;
    for (int i = 0; i < lista.Count(); ++i) {
      MostrarStatus(QStringLiteral("Status do componente Impressora"), QStringLiteral("Imprimindo TEF..."));
      r = venda.ImprimirTEF(lista[i]->NumeroControle);
      if (r.HasError) {
        FecharStatus();
        break;
      }
    }
    concluido = r.Value;
  }
  for (int i = 0; i < lista.Count(); ++i) {
    TEFGlobal->Confirmacao(lista[i]->Tipo, lista[i]->NumeroControle);
    lista[i]->ImpressoCCD = true;
    lista.GravarArquivo();
  }
  if (lista.Count() > 0) TEFGlobal->FinalizaTransacao();
}

void ResgatePremioTEFVendaBalcao() {
  if (TEFGlobal) TEFGlobal->TransacaoResgatePremio(0, QString());
}

void FinalizaDiaTEFVendaBalcao() {
  if (TEFAtivoVendaBalcao()) TEFGlobal->FinalizaDia();
}
