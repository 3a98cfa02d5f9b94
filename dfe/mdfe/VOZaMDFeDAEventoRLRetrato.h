#pragma once
// VOZaMDFeDAEventoRLRetrato: the MDF-e event report on A4 portrait.  The
// title of the event kind (cancellation, closing, driver inclusion; any
// other kind keeps the design texts, those of a correction letter), the
// manifest and its issuer when the manifest is loaded, the event with the
// authority's answer, the event's description (the three kinds, and every
// kind in homologation with its warning) and the printing moment.
//
// The report start (PrepararRelatorio) fills the public fields below; the
// bands paint them.  Tests read the fields and the prepared pages.
#include "dfe/mdfe/VOZaMDFeDAEventoRL.h"

#include <QtCore/QStringList>

class TfrmMDFeDAEventoRLRetrato : public TfrmMDFeDAEventoRL {
 public:
  TfrmMDFeDAEventoRLRetrato();
  static std::unique_ptr<TfrmMDFeDAEventoRL> Criar() { return std::make_unique<TfrmMDFeDAEventoRLRetrato>(); }

  QString rllLinha1 = QStringLiteral("CARTA DE CORREÇÃO ELETRÔNICA");
  QString rllLinha2 = QStringLiteral("Não possui valor fiscal, simples representação da CC-e indicada abaixo.");
  QString rllLinha3 =
      QStringLiteral("CONSULTE A AUTENTICIDADE DA CARTA DE CORREÇÃO ELETRÔNICA NO SITE DA SEFAZ AUTORIZADORA.");
  // Manifest.
  QString rllModelo, rllSerie, rllNumMDFe, rllEmissao, rllChave;
  // Issuer.
  QString rllRazaoEmitente, rllEnderecoEmitente, rllBairroEmitente, rllCEPEmitente, rllMunEmitente, rllFoneEmitente,
      rllCNPJEmitente, rllInscEstEmitente;
  // Event.
  QString rllTituloEvento = QStringLiteral("CARTA DE CORREÇÃO ELETRÔNICA");
  QString rllOrgao, rllTipoAmbiente, rllEmissaoEvento, rllTipoEvento, rllDescricaoEvento, rllSeqEvento, rllStatus,
      rllProtocolo;
  // Description.
  bool rlb_06_DescricaoVisivel = false;
  bool rlmDescricaoVisivel = false;
  QStringList rlmDescricao;
  bool rllMsgTesteVisivel = false;
  QString rllMsgTeste;
  // Printing moment and system.
  QString rllDataHoraImpressao, rllblSistema;

  void PrepararRelatorio();

 protected:
  void AntesImprimir() override { PrepararRelatorio(); }

 private:
  void MontarBandas();
  bool fEspecial = false;  // one of the three kinds printed specially
};
