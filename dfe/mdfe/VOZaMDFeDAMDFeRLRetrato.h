#pragma once
// VOZaMDFeDAMDFeRLRetrato: the DAMDFE on A4 portrait.  On every page the
// header (issuer, QR code, the key in Code 128 C and in groups of four,
// protocol or contingency notice, model, series, number, page, emission and
// the two states) and the heading of the documents; on page 1 only the
// vehicles and drivers (road), the modal line, the totals and the band of
// the other modals; one block per unloading municipality with its documents
// in two columns, broken between rows across pages; on the last page the
// observations, the stamp and the printing moment.
//
// The report start (PrepararRelatorio) fills the public fields below from
// the manifest and the printer's settings; the bands paint them.  Tests
// read the fields and the prepared pages.
#include "dfe/mdfe/VOZaMDFeDAMDFeRL.h"

#include <QtGui/QFont>
#include <QtGui/QImage>
#include <QtCore/QStringList>

#include <vector>

class TfrlDAMDFeRLRetrato : public TfrlDAMDFeRL {
 public:
  TfrlDAMDFeRLRetrato();
  static std::unique_ptr<TfrlDAMDFeRL> Criar() { return std::make_unique<TfrlDAMDFeRLRetrato>(); }

  // The unloading municipality being printed.
  int FNumItem = 0;

  // ---- header ----
  QImage rliLogo;
  bool LogoCarregado = false;
  bool LogoExpandido = false;
  QString rlmEmitente;
  QStringList rlmDadosEmitente;
  bool QRCodeVisivel = false;
  QImage imgQRCode;
  double LarguraChave = 300;   // the key panel (420 without the QR code)
  double LarguraBarras = 288;  // bar code and key label (408 without the QR code)
  QString CodigoBarras, rllChave, rllProtocolo;
  bool ProtocoloContingencia = false;  // 5-point regular instead of 8-point bold
  QString rllModelo, rllSerie, rllNumMDFe, rllEmissao, rllUFCarrega, rllUFDescarrega;

  // ---- modal and totals ----
  QString rllModal;
  QString rllqCTe, rllqNFe, rllqMDFe, rlLabel12, rllPesoTotal, rllValorMercadoria;

  // ---- road ----
  QStringList rlmPlaca, rlmRNTRC, rlmCPF, rlmCondutor;
  QStringList rlmRespCNPJ, rlmFornCNPJ, rlmNumComprovante;
  QString rlmRespSeguro;
  QStringList rlmRespSeguradora, rlmRespApolice;

  // ---- air, waterway, rail ----
  QStringList CamposAereo, CamposFerrov;  // the values of the air and rail rows
  QString rllCodEmbar, rllNomeEmbar;
  QStringList rlmCodCarreg, rlmNomeCarreg, rlmCodDescarreg, rlmNomeDescarreg;

  // ---- documents: one block per unloading municipality ----
  struct TMunicipio {
    QString rlbNumcipio;
    QStringList rlmChave1, rlmChave2;  // even and odd documents
  };
  std::vector<TMunicipio> Municipios;

  // ---- footer ----
  QStringList rlmObservacao;
  QString rllMsgTeste;
  bool rllMsgTesteVisivel = false;
  QString rllDataHoraImpressao, rllSistema;

  // The report start, also run by the report before printing.
  void PrepararRelatorio();
  // The documents of a municipality in the order they print (even to the
  // left, odd to the right).
  QStringList DocumentosMunicipio(int AIndice) const;

 protected:
  void AntesImprimir() override;

 private:
  struct TLinha {
    int Municipio = 0;
    int Linha = 0;  // the pair of documents within the municipality
    bool Ultima = false;
  };
  void MontarBandas();
  void PreencherCabecalho();
  void PreencherRodo();
  void PreencherOutrosModais();
  void PreencherDocumentos();
  void PreencherRodape();
  QFont FonteDocumentos(double ALargura) const;

  std::vector<TLinha> fLinhas;
  QFont fFonteDocumentos;
  double fAlturaDocumento = 10;
  QFont fFonteNome, fFonteChave;
  double fAlturaNome = 0;
  QString fDadosEmitente;
};
