/*
 * Finds the fiscal printer on demand, preferring the main window's and otherwise creating one from
 * the station settings, and answers whether one is configured and connected.
 */
#include "registers/forms/UImpressoraFiscal.h"

#include "core/Dialogos.h"
#include "shell/UConfig.h"
#include "shell/forms/UPrincipal.h"

TImpressoraFiscal::TImpressoraFiscal(QSqlDatabase conexao) : fConexao(conexao) {}
// Defined here because unique_ptr needs the complete IInicioECF type to delete it.
TImpressoraFiscal::~TImpressoraFiscal() = default;

IInicioECF* TImpressoraFiscal::ECF() {
  if (frmPrincipal) return frmPrincipal->ECF();
  if (!fProcurada) {
    // Set before the attempt, so a failed or empty result is remembered and not retried; missing
    // or unreadable settings leave -1, which the range test rejects.
    fProcurada = true;
    if (Integracoes().CriarECF) {
      int impressora = -1;
      try {
        if (TConfigIni* config = TConfigIni::GetInstance()) impressora = config->ECF().Impressora();
      } catch (const std::exception&) {
      }
      if (impressora >= 0 && impressora <= 5) {
        fPropria = Integracoes().CriarECF(impressora);
        if (fPropria) fPropria->Preparar(fConexao);
      }
    }
  }
  return fPropria.get();
}

bool TImpressoraFiscal::Configurada() {
  if (frmPrincipal && frmPrincipal->ECF()) return true;
  try {
    if (TConfigIni* config = TConfigIni::GetInstance()) {
      const int impressora = config->ECF().Impressora();
      return impressora >= 0 && impressora <= 5;
    }
  } catch (const std::exception&) {
  }
  return false;
}

bool TImpressoraFiscal::ChecaConexao() {
  IInicioECF* ecf = ECF();
  if (!ecf) {
    Mensagem(QStringLiteral("A ECF NÃO esta conectada."), QStringLiteral("PAF-ECF"), MB::OK | MB::ICONERROR);
    return false;
  }
  return ecf->ChecaConexao(true);
}
