#pragma once
// VOZaNFeDANFeRLRetrato: the A4 DANFE in portrait.  Page headers: the
// receipt stub (standard on every page, or the bar stub on page 1), the cut
// line (page 1) and the header band (issuer, DANFE box with "FL. n/m", key
// box with the key's bar code, protocol or contingency data); then, once,
// recipient, pickup and delivery places, invoice, instalments, taxes and
// carrier; the stamp and contingency bands and the items heading on every
// page; one line per item (and its separate additional-information line);
// the continuation of the additional data on a page of its own after the
// first; at the bottom of page 1 the ISSQN block and the additional data.
//
// The preparation (PrepararRelatorio, run before the report prints) fills
// the public fields below from the note and the component's settings; the
// bands paint them.  Tests read the fields and the prepared pages.

#include "dfe/nfe/VOZaNFeDANFeRLClass.h"

#include <QtGui/QFont>
#include <QtGui/QImage>

#include <array>
#include <vector>

class TfrlDANFeRLRetrato : public TfrlDANFeRL {
 public:
  TfrlDANFeRLRetrato();
  static std::unique_ptr<TfrlDANFeRL> Criar() { return std::make_unique<TfrlDANFeRLRetrato>(); }

  int FNumItem = 0;
  QString FRecebemoDe;

  // A value cell of a box: left edge and width in band pixels.
  struct TCelula {
    double Esquerda = 0;
    double Largura = 0;
  };

  // ---- stub ----
  QString rllRecebemosDe, rllResumo, rllNumNF0, rllSERIE0;
  bool rllResumoVisivel = true;
  double LinhaCanhoto = 25;        // the stub's horizontal line
  bool rlbReciboHeaderVisivel = true;
  bool rlbReciboHeaderBarraVisivel = false;
  double AlturaCanhotoBarra = 65;

  // ---- header band ----
  QStringList rlmEmitente, rlmEndereco;
  QImage rliLogo, rliMarcaDagua1;
  bool LogoCarregado = false;
  QString rllNumNF1, rllSERIE1, rllEntradaSaida, rllChave, rllXmotivo;
  bool rllXmotivoVisivel = true;
  QString CodigoBarras, CodigoBarrasFS;  // the key and the contingency code
  bool rlbCodigoBarrasVisivel = false, rlbCodigoBarrasFSVisivel = false;
  bool DadosVariaveis1aVisivel = false, DadosVariaveis1bVisivel = false, DadosVariaveis1cVisivel = false;
  QString rllDadosVariaveis3_Descricao, rllDadosVariaveis3;
  bool ProtocoloVisivel = true;
  QString rllNatOperacao, rllInscricaoEstadual, rllInscrEstSubst, rllCNPJ;

  // ---- recipient, places ----
  struct TParte {
    QString Nome, Documento, IE, Endereco, Bairro, CEP, Municipio, UF, Fone;
  } Destinatario, Retirada, Entrega;
  QString rllEmissao, rllSaida, rllHoraSaida;
  bool rlbRetiradaVisivel = false, rlbEntregaVisivel = false;

  // ---- invoice and instalments ----
  bool rlbFaturaRealVisivel = false;
  QString RlbDadoPagamento, RlbDadoNumero, RlbDadoValorOriginal, RlbDadoValorDesconto, RlbDadoValorLiquido;
  std::array<QString, 4> CaptionsFatura;  // "NÚMERO", "VALOR ORIGINAL", "VALOR DESCONTO", "VALOR LÍQUIDO"
  bool rlbFaturaVisivel = false;
  struct TDuplicata {
    QString Numero, Vencimento, Valor;
  };
  std::array<TDuplicata, 60> Duplicatas;
  int DuplicatasImpressas = 0;
  double AlturaQuadroDuplicatas = 0, AlturaBandaDuplicatas = 0;

  // ---- taxes ----
  QString rllBaseICMS, rllValorICMS, rllBaseICMSST, rllValorICMSST, rllTotalTributos, rllValorTotalProdutos;
  QString rllValorFrete, rllValorSeguro, rllDescontos, rllAcessorias, rllValorIPI, rllValorTotalNota;
  bool TributosVisivel = false;
  // Row 1 from the left: ICMS base, ICMS, ST base, ST, approximate taxes
  // (width 0 when hidden), products total.
  std::array<TCelula, 6> CelulasImposto;

  // ---- carrier and volumes ----
  QString rllTransModFrete, rllTransNome, rllTransCNPJ, rllTransIE, rllTransEndereco, rllTransCidade, rllTransUF;
  QString rllTransCodigoANTT, rllTransPlaca, rllTransUFPlaca;
  struct TVolume {
    QString Quantidade, Especie, Marca, Numeracao, PesoBruto, PesoLiquido;
    double Topo = 0;  // in the carrier box, from the frame's top
  };
  std::vector<TVolume> Volumes;  // at least one row (empty cells without volumes)
  double AlturaQuadroTransporte = 0;

  // ---- stamps ----
  bool rlbCanceladaDenegadaVisivel = false;
  QString RLLCanceladaDenegada;
  bool rlbAvisoContingenciaVisivel = false;
  QString rllAvisoContingencia, rllContingencia;
  bool rllHomologacaoVisivel = false;
  QString rllUsuario, rllSistema;

  // ---- items ----
  QString rlmCodProd, rlmDescricaoProduto, lblCST, lblPercValorDesc, lblPercValorDesc1, lblValorTotal;
  bool CodProdUmaLinha = false, DescricaoUmaLinha = false;
  double LarguraCodigo = 54, DivisorCodigo = 56;
  // One item line as printed.
  struct TLinhaItem {
    QString Codigo, Descricao, NCM, CST, CFOP, Unidade, Quantidade, ValorUnitario, ValorTotal, ValorDesconto;
    QString BaseICMS, ValorICMS, ValorIPI, AliqICMS, AliqIPI;
    QString EAN, BaseICMSST, ValorICMSST;  // the landscape's extra columns (filled for it only)
    QString InfAd;
    bool InfAdVisivel = false;
    bool Fundo = false;
  };
  // Fills the line of item FNumItem (the item's before-print step).
  TLinhaItem PreencherItem(int AItem) const;

  // ---- additional data, ISSQN ----
  QStringList rlmDadosAdicionaisAuxiliar, rlmDadosAdicionais, rlmContinuacaoDadosAdicionais;
  bool rlbContinuacaoVisivel = false;
  bool rlbISSQNVisivel = false;
  QString rllISSQNInscricao, rllISSQNValorServicos, rllISSQNBaseCalculo, rllISSQNValorISSQN;

  // The fonts of the print preparation: field values (tag 703), the
  // design fonts with the family of the settings.
  QFont FonteValor() const { return fFonteValor; }
  QFont Fonte(double APixels, bool ANegrito = false, int ATag = 0) const;
  // Fonte(APixels), smaller by half points (to 4) until Texto fits Largura on one line.
  QFont FonteQueCabe(const QString& Texto, double Largura, double APixels) const;

  // Runs the print preparation (also run by the report before printing).
  void PrepararRelatorio();

  // The watermark behind a prepared page, scaled into the area.
  QList<TRLItem> MarcaDagua(const TRLPaginaPreparada& APagina, const QSizeF& AArea) const;

 protected:
  // The landscape form shares these routines: they follow its layout when
  // APaisagem (and the bands are then its own).
  explicit TfrlDANFeRLRetrato(bool APaisagem);
  void AntesImprimir() override;

  // One value cell of a box row: caption over the value, x from De to Ate.
  struct TCampo {
    QString Rotulo;
    double De = 0, Ate = 0;
    QString Valor;
    int Alinhamento = Qt::AlignLeft;
  };
  // A box of rows AAltura high from T, ALargura wide: frame, row lines,
  // dividers 5 left of each cell (none within 3 of AEsquerda), captions and
  // values standing on their row's bottom line.
  void PintarQuadro(TRLPintor& p, double T, const std::vector<std::vector<TCampo>>& ALinhas, double AAlturaQuadro,
                    double ALargura, double AAltura, double AEsquerda = 0) const;
  void PintarRotulo(TRLPintor& p, double x, double y, const QString& t, double w = 300,
                    int flags = Qt::AlignLeft | Qt::AlignTop) const;
  void PintarValor(TRLPintor& p, double x, double fundo, double w, const QString& t, int alinhamento) const;
  // A heading of the items table centred between De and Ate: on one line at
  // YUma, or split after " / " into two lines at Y1 and Y2.
  void PintarTituloPartido(TRLPintor& p, double De, double Ate, const QString& t, bool AUmaLinha, double YUma, double Y1,
                           double Y2) const;
  // The two rows of the tax box from T: row 1 by CelulasImposto (no divider
  // at the box's left, ADivisores2[0]), row 2 between the dividers given.
  void PintarImpostos(TRLPintor& p, double T, const std::array<QString, 6>& ARotulos1, const std::array<double, 7>& ADivisores2,
                      const std::array<QString, 6>& ARotulos2) const;
  // Row 3 of the carrier box from T: the volume captions and dividers and a
  // row of values per volume (cells from - to).
  void PintarVolumes(TRLPintor& p, double T, const std::array<std::pair<double, double>, 6>& ACelulas, double AEsquerda,
                     double ALargura) const;
  // The continuation of the complementary information, ALargura wide.
  void PintarContinuacao(TRLPintor& p, double ALargura, const QFont& AFonte, double ALarguraMemo) const;

  virtual void AjustarAlturasQuadros();
  void MontarDadosAdicionais();
  void PreencherCabecalho();
  void PreencherEmitente();
  void PreencherDestinatario();
  void PreencherTotais();
  void PreencherISSQN();
  void PreencherTransporte();
  void PreencherLocal(const pcnNFe::TLocalNFe& ALocal, TParte& AParte, bool& AVisivel);
  void PreencherFatura();
  void PreencherDuplicatas();
  int PreencherCelulasDuplicatas();
  void AjustarCabecalhoItens();
  void DistribuirDadosAdicionais();
  virtual void PosicionarCanhoto();
  void StatusNota();
  virtual void OrdenarBandas();

  bool fPaisagem = false;
  QFont fFonteValor;
  QFont fFonteRotulo;
  double fAlturaValor = 14;
  QFont fFonteItem;
  double fAlturaLinhaItem = 10;

 private:
  void MontarBandas();
  void MontarBandasItens();
};
