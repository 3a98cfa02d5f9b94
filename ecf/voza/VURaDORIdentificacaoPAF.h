#pragma once
// The PAF-ECF identification of the program and of its software house, the
// fiscal printers the program has been used with (grand total, CRO, CNI),
// and the pre-sale documents (DAV): plain data that the enciphered auxiliary
// file and the component's PAF operations carry.  A few fields are
// normalised on writing; nothing here reads or writes files.

#include "voza/base/VOZaBase.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>

#include <memory>

// An owning list of the identification's entries.
template <class T>
class TVURaDORListaDona : public TVOZaObjectList<T> {
 public:
  TVURaDORListaDona() : TVOZaObjectList<T>(true) {}
};

// The software house.
class TVURaDOREmpresa {
 public:
  const QString& CNPJ() const { return fsCNPJ; }
  // Only the digits, the first 14.
  void SetCNPJ(const QString& AValue);
  QString Uf;
  QString Cep;
  QString RazaoSocial;
  QString Contato;
  QString Cidade;
  QString Endereco;
  QString Telefone;
  QString Email;
  const QString& IE() const { return fsIE; }
  // "ISENTO" (so written) is kept; anything else as the CNPJ.
  void SetIE(const QString& AValue);
  const QString& IM() const { return fsIM; }
  void SetIM(const QString& AValue);

 private:
  QString fsCNPJ, fsIE, fsIM;
};

// One file of the program with its digest.
class TVURaDORArquivo {
 public:
  const QString& MD5() const { return fsMD5; }
  // The first 32 characters, trimmed, upper case.
  void SetMD5(const QString& AValue);
  const QString& Nome() const { return fsNome; }
  // The first 40 characters, trimmed.
  void SetNome(const QString& AValue);

 private:
  QString fsMD5, fsNome;
};

class TVURaDORArquivos : public TVURaDORListaDona<TVURaDORArquivo> {
 public:
  using TVURaDORListaDona<TVURaDORArquivo>::Add;
  // A new entry with that name; its index.
  int Add(const QString& Nome);
};

enum TVOZaPAFTipoDesenvolvimento { tpdComercializavel, tpdExclusivoProprio, tpdExclusivoTerceirizado };
enum TVOZaPAFTipoFuncionamento { tpfStandAlone, tpfEmRede, tpfParametrizavel };
enum TVOZaPAFTipoIntegracao { tpiRetaguarda, tpiPED, tpiAmbos, tpiNaoIntegra };

// The program's PAF profile.
class TVURaDORInfoPaf {
 public:
  bool RecompoeNumSerie = false;
  const QString& Versao() const { return fsVersao; }
  // The first 10 characters, trimmed.
  void SetVersao(const QString& AValue);
  TVURaDORArquivo& PrincipalExe() { return fsPrincipalExe; }
  const TVURaDORArquivo& PrincipalExe() const { return fsPrincipalExe; }
  QString Nome;
  bool DAVDiscrFormula = false, BarSimilarECFRestaurante = false, RealizaDAVECF = false, TransfPreVenda = false,
       BarSimilarECFComum = false, BarSimilarBalanca = false;
  QString UFContribuinte;
  bool UsaImpressoraNaoFiscal = false, TransportePassageiro = false, RealizaDAVNaoFiscal = false,
       IndiceTecnicoProd = false, RealizaPreVenda = false, TransfDAV = false, TotalizaValoresLista = false,
       DAVConfAnexoII = false, RealizaLancamentoMesa = false;
  TVOZaPAFTipoDesenvolvimento TipoDesenvolvimento = tpdComercializavel;
  TVOZaPAFTipoFuncionamento TipoFuncionamento = tpfStandAlone;
  bool ImpedeVendaVlrZero = false, AcumulaVolumeDiario = false, ArmazenaEncerranteIniFinal = false,
       EmiteContrEncerrAposREDZLEIX = false, IntegradoComBombas = false, CriaAbastDivergEncerrante = false,
       CadastroPlacaBomba = false, RealizaDAVOS = false;
  TVOZaPAFTipoIntegracao IntegracaoPAFECF = tpiRetaguarda;
  bool RecompoeGT = false, EmitePED = false, MinasLegal = false, CupomMania = false;
  QString BancoDados, SistemaOperacional, Linguagem;
  bool TrocoEmCartao = false, NotaLegalDF = false, ParaibaLegal = false;
  QString PerfilRequisitos;

 private:
  QString fsVersao;
  TVURaDORArquivo fsPrincipalExe;
};

// One fiscal printer known to the program.
class TVOZaAACECF {
 public:
  int CRO = 0;
  QDateTime DtHrAtualizado;
  double ValorGT() const { return fsValorGT; }
  // Rounded to 2 decimals.
  void SetValorGT(double AValue);
  QString NumeroSerie;
  int CNI = 0;

  // "NumeroSerie|CRO|ValorGT|yyyymmddhhnnss|CNI" (ValorGT with the regional
  // decimal separator).  Written: fewer than 4 parts change nothing; a
  // missing fifth part gives CNI 0; unreadable numbers and dates give 0.
  QString LinhaDados() const;
  void SetLinhaDados(const QString& AValue);

 private:
  double fsValorGT = 0;
};

class TVOZaAACECFs : public TVURaDORListaDona<TVOZaAACECF> {};

// The whole identification.
class TVURaDORIdentificacaoPAF {
 public:
  QString NumeroLaudo;
  QString NumeroCredencimento;
  TVURaDOREmpresa& Empresa() { return *fsEmpresa; }
  const TVURaDOREmpresa& Empresa() const { return *fsEmpresa; }
  TVURaDORInfoPaf& Paf() { return *fsPaf; }
  const TVURaDORInfoPaf& Paf() const { return *fsPaf; }
  TVURaDORArquivos& OutrosArquivos() { return *fsOutrosArquivos; }
  const TVURaDORArquivos& OutrosArquivos() const { return *fsOutrosArquivos; }
  TVOZaAACECFs& ECFsAutorizados() { return *fsECFsAutorizados; }
  const TVOZaAACECFs& ECFsAutorizados() const { return *fsECFsAutorizados; }
  TVURaDORArquivo& ArquivoListaAutenticados() { return *fsArquivoListaAutenticados; }
  const TVURaDORArquivo& ArquivoListaAutenticados() const { return *fsArquivoListaAutenticados; }
  QString VersaoER;
  QDateTime DataLaudo;

 private:
  std::unique_ptr<TVURaDOREmpresa> fsEmpresa = std::make_unique<TVURaDOREmpresa>();
  std::unique_ptr<TVURaDORInfoPaf> fsPaf = std::make_unique<TVURaDORInfoPaf>();
  std::unique_ptr<TVURaDORArquivos> fsOutrosArquivos = std::make_unique<TVURaDORArquivos>();
  std::unique_ptr<TVOZaAACECFs> fsECFsAutorizados = std::make_unique<TVOZaAACECFs>();
  std::unique_ptr<TVURaDORArquivo> fsArquivoListaAutenticados = std::make_unique<TVURaDORArquivo>();
};

// One pre-sale document.
class TVURaDORDAV {
 public:
  QString Titulo;
  double Valor = 0;
  int COO_Cupom = 0;
  int COO_Dav = 0;
  QString Numero;
  QDateTime DtEmissao;
  void Assign(const TVURaDORDAV& Outro) { *this = Outro; }
};

class TVURaDORDAVs : public TVURaDORListaDona<TVURaDORDAV> {
 public:
  TVURaDORDAV& operator[](int Index) const { return *this->Items(Index); }
  // By the issue date ("yyyymmdd") and then the trimmed number, as texts.
  void Ordenar();
  // The sum of the values, unrounded.
  double ValorTotalAcumulado() const;
};
