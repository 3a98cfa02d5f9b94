#pragma once
// VOZaNFeDANFeEventoRL: the A4 report of one NF-e event (correction letter,
// cancellation, recipient's manifestation, EPEC, cancellation by
// substitution): the note's key data taken from the key, the event and the
// authority's answer, the issuer and recipient when the note is known, and
// the event's own text.

#include "dfe/nfe/VOZaNFeDANFeRLClass.h"
#include "dfe/nfe/pcnEnvEventoNFe.h"

#include <QtGui/QImage>

class TfrlDANFeEventoRL {
 public:
  TfrlDANFeEventoRL();
  virtual ~TfrlDANFeEventoRL() = default;
  TfrlDANFeEventoRL(const TfrlDANFeEventoRL&) = delete;
  TfrlDANFeEventoRL& operator=(const TfrlDANFeEventoRL&) = delete;

  using TFabrica = std::function<std::unique_ptr<TfrlDANFeEventoRL>()>;
  static void Imprimir(const TFabrica& AFormulario, TVOZaNFeDANFeRL& ADANFe,
                       pcnEventoNFe::TInfEventoCollectionItem& FEventoNFe, TNFe* ANFe = nullptr);
  static void SalvarPDF(const TFabrica& AFormulario, TVOZaNFeDANFeRL& ADANFe,
                        pcnEventoNFe::TInfEventoCollectionItem& FEventoNFe, const QString& AFile, TNFe* ANFe = nullptr);

  TRLReport RLEvento;
  TRLPDFFilter RLPDFFilter1;
  TNFe* fpNFe = nullptr;
  TVOZaNFeDANFeRL* fpDANFe = nullptr;
  pcnEventoNFe::TInfEventoCollectionItem* fpEventoNFe = nullptr;

 protected:
  virtual void AntesImprimir() {}
};

// The portrait layout.
class TfrlDANFeEventoRLRetrato : public TfrlDANFeEventoRL {
 public:
  TfrlDANFeEventoRLRetrato();
  static std::unique_ptr<TfrlDANFeEventoRL> Criar() { return std::make_unique<TfrlDANFeEventoRLRetrato>(); }

  // What the bands print (filled before printing).
  QString rllTitulo, rllModeloNF, rllSerieNF, rllNumNF, rllMesAnoEmissaoNF, rllChaveNFe, rllCodigoBarras;
  QString rllOrgao, rllAmbiente, rllDataHoraEvento, rllEvento, rllDescrEvento, rllSeqEvento, rllVersaoEvento;
  QString rllStatusEvento, rllProtocoloEvento, rllDataHoraRegistro, rllNomeEvento, rllJustificativa;
  QString RLLabel21 = QStringLiteral("CONDIÇÕES DE USO");
  QStringList rlmCondUso, rlmCorrecao;
  QString rllSistema, rllUsuario;
  struct TParte {
    QString Nome, CNPJ, Endereco, Bairro, CEP, Cidade, Fone, UF, IE;
  } Emitente, Destinatario;
  bool rlbJustificativaVisivel = true, rlbCondUsoVisivel = true, rllCorrecaoVisivel = true,
       rlbCorrecaoVisivel = true, rlbEmitenteVisivel = true, rlbDestinatarioVisivel = true;
  bool rllSistemaVisivel = true, rllUsuarioVisivel = true;
  QImage rliLogo, rliMarcaDagua1;

 protected:
  void AntesImprimir() override;

 private:
  void ConfigurarLayout();
  void PreencherDados();
  void MontarBandas();
  QFont F(double Pontos, bool Negrito = false, bool Valor = false) const;
};
