#pragma once
// VOZaNFeDAInutRL: the A4 report of an authorised voiding of a range of
// NF-e numbers: what was voided, the authority's status and protocol, the
// justification, and a footer with the credit line and the printing time.

#include "dfe/nfe/VOZaNFeDANFeRLClass.h"
#include "dfe/nfe/pcnInutNFe.h"

class TfrmNFeDAInutRL {
 public:
  TfrmNFeDAInutRL();
  virtual ~TfrmNFeDAInutRL() = default;
  TfrmNFeDAInutRL(const TfrmNFeDAInutRL&) = delete;
  TfrmNFeDAInutRL& operator=(const TfrmNFeDAInutRL&) = delete;

  using TFabrica = std::function<std::unique_ptr<TfrmNFeDAInutRL>()>;
  static void Imprimir(const TFabrica& AFormulario, TVOZaNFeDANFeRL& aDANFe, TinutNFe& AInutNFe, TNFe* ANFe = nullptr);
  static void SalvarPDF(const TFabrica& AFormulario, TVOZaNFeDANFeRL& aDANFe, TinutNFe& AInutNFe, const QString& AFile,
                        TNFe* ANFe = nullptr);

  TRLReport RLNFeInut;
  TRLPDFFilter RLPDFFilter1;
  TinutNFe* fpInutNFe = nullptr;
  TNFe* fpNFe = nullptr;
  TVOZaNFeDANFeRL* fpDANFe = nullptr;

 protected:
  virtual void AntesImprimir() {}
};

class TfrmNFeDAInutRLRetrato : public TfrmNFeDAInutRL {
 public:
  TfrmNFeDAInutRLRetrato();
  static std::unique_ptr<TfrmNFeDAInutRL> Criar() { return std::make_unique<TfrmNFeDAInutRLRetrato>(); }

  QString rllOrgao, rllTipoAmbiente, rllAno, rllModelo, rllSerie, rllNumeracao, rllStatus, rllProtocolo;
  QString rllJustificativa, rllDataHoraImpressao, rllblSistema;

 protected:
  void AntesImprimir() override;

 private:
  void PreencherDados();
  QFont F(double Pontos, bool Negrito = false) const;
};
