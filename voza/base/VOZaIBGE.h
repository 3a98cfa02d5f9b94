#pragma once
// TVOZaIBGE: the official IBGE codes of the states (UF) and cities from the
// localities web API of the statistics institute, with area and population
// from its indicators API.  States and cities are loaded lazily and kept in a
// cache file of "|"-separated lines ("VOZaIBGE.txt" beside the program), so
// that later searches need no network.

#include "voza/base/VOZaBase.h"
#include "voza/base/VOZaHTTP.h"

#include <QtCore/QIODevice>
#include <QtCore/QJsonArray>
#include <QtCore/QStringList>

#include <functional>

TARV_DECLARE_EXCEPTION(EVOZaIBGEException, Exception)

class TVOZaIBGE;

// One state.
class TVOZaIBGEUF {
 public:
  TVOZaIBGEUF() = default;

  int CodUF() const { return fCodUF; }
  void SetCodUF(int v) { fCodUF = v; }
  const QString& UF() const { return fUF; }
  void SetUF(const QString& v) { fUF = v; }
  const QString& Nome() const { return fNome; }
  void SetNome(const QString& v) { fNome = v; }
  const QString& CodRegiao() const { return fCodRegiao; }
  void SetCodRegiao(const QString& v) { fCodRegiao = v; }
  const QString& Regiao() const { return fRegiao; }
  void SetRegiao(const QString& v) { fRegiao = v; }
  double Area() const { return fArea; }
  void SetArea(double v) { fArea = v; }
  qint64 Populacao() const { return fPopulacao; }
  void SetPopulacao(qint64 v) { fPopulacao = v; }
  bool CidadesCarregadas() const { return fCidadesCarregadas; }
  void SetCidadesCarregadas(bool v) { fCidadesCarregadas = v; }

  // The cache line: CodUF|UF|Nome|CodRegiao|Regiao|Area|Populacao.  The write
  // raises EVOZaIBGEException "Linha de UF inválida: ..." on a bad line.
  QString AsString() const;
  void SetAsString(const QString& linha);

  void Clear();

 private:
  int fCodUF = 0;
  QString fUF;
  QString fNome;
  QString fCodRegiao;
  QString fRegiao;
  double fArea = 0;
  qint64 fPopulacao = 0;
  bool fCidadesCarregadas = false;
};

// One city.
class TVOZaIBGECidade {
 public:
  TVOZaIBGECidade() = default;

  int CodMunicipio() const { return fCodMunicipio; }
  void SetCodMunicipio(int v) { fCodMunicipio = v; }
  const QString& Municipio() const { return fMunicipio; }
  void SetMunicipio(const QString& v) { fMunicipio = v; }
  // The name as searched (see TVOZaIBGE::IgnorarCaixaEAcentos).
  const QString& MunicipioIdx() const { return fMunicipioIdx; }
  void SetMunicipioIdx(const QString& v) { fMunicipioIdx = v; }
  int CodUF() const { return fCodUF; }
  void SetCodUF(int v) { fCodUF = v; }
  const QString& UF() const { return fUF; }
  void SetUF(const QString& v) { fUF = v; }
  double Area() const { return fArea; }
  void SetArea(double v) { fArea = v; }
  qint64 Populacao() const { return fPopulacao; }
  void SetPopulacao(qint64 v) { fPopulacao = v; }

  // The cache line: CodMunicipio|Municipio|CodUF|UF|Area|Populacao.  The write
  // raises EVOZaIBGEException "Linha de Cidade inválida: ..." on a bad line.
  QString AsString() const;
  void SetAsString(const QString& linha);

  // Copies everything but the name index.
  void Assign(const TVOZaIBGECidade& outra);

 private:
  int fCodMunicipio = 0;
  QString fMunicipio;
  QString fMunicipioIdx;
  int fCodUF = 0;
  QString fUF;
  double fArea = 0;
  qint64 fPopulacao = 0;
};

// The states; FSortOrder: 0 unsorted, 1 by code, 2 by name.
class TVOZaIBGEUFs : public TVOZaObjectList<TVOZaIBGEUF> {
 public:
  explicit TVOZaIBGEUFs(TVOZaIBGE* AIBGE = nullptr) : TVOZaObjectList(true), FIBGE(AIBGE) {}

  TVOZaIBGE* IBGE() const { return FIBGE; }
  TVOZaIBGEUF* Objects(int Index) const { return Items(Index); }

  int Add(TVOZaIBGEUF* AUF);
  int Add(std::unique_ptr<TVOZaIBGEUF> AUF) { return Add(AUF.release()); }
  void Clear();

  // By code: binary search on the list sorted by code (exact), -1 when absent.
  int Find(int ACodUF);
  // By letters: linear, without regard to case.
  int Find(const QString& AUF) const;
  // The code of the state of those letters (upper-cased); -1 when none.
  int UFToCodUF(const QString& AUF) const;

  void SortCodUF();
  void SortNome();

  // Clears the list, then adds the states of the localities API answer.
  void AddFromJSonStr(const QString& AJSonStr);
  // Area (48980) and population (48985) of the indicators API answer.
  void ParseJSonStat(const QString& AJSonStr);

 private:
  TVOZaIBGE* FIBGE;
  int FSortOrder = 0;
};

// The cities; FSortOrder: 0 unsorted, 1 by code, 2 by name index.
class TVOZaIBGECidades : public TVOZaObjectList<TVOZaIBGECidade> {
 public:
  explicit TVOZaIBGECidades(TVOZaIBGE* AIBGE = nullptr) : TVOZaObjectList(true), FIBGE(AIBGE) {}

  TVOZaIBGE* IBGE() const { return FIBGE; }
  TVOZaIBGECidade* Objects(int Index) const { return Items(Index); }
  // Replaces the city at Index (the old one is released).
  void SetObjects(int Index, TVOZaIBGECidade* ACidade);

  int Add(TVOZaIBGECidade* ACidade);
  int Add(std::unique_ptr<TVOZaIBGECidade> ACidade) { return Add(ACidade.release()); }
  void Clear();
  // Appends a copy of the city (name index included).
  int Copy(const TVOZaIBGECidade& ACidade);

  // By name index or by code, exact, binary search after sorting; -1 when absent
  // (and for an empty list or an empty name).
  int Find(const QString& AMunicipioIdx);
  int Find(int ACodMunicipio);

  void SortByCodMunicipio();
  void SortByMunicipio();

  // Appends the cities of the localities API answer.
  void AddFromJSonStr(const QString& AJSonStr);
  // Area (29167) and population (29171) of the indicators API answer.
  void ParseJSonStat(const QString& AJSonStr);

 private:
  friend class TVOZaIBGE;
  int FindNearestCodigo(int ACodigo);
  void AddFromJSonArray(const QJsonArray& ACidades);

  TVOZaIBGE* FIBGE;
  int FSortOrder = 0;
};

// The cache events: the line list and Tratado (in-out, false on entry).
using TVOZaIBGELerGravarCache = std::function<void(QStringList& ConteudoCache, bool& Tratado)>;
using TVOZaIBGEBuscaEfetuada = std::function<void(TVOZaIBGE* Sender)>;

class TVOZaIBGE : public TVOZaHTTP {
 public:
  explicit TVOZaIBGE(QObject* AOwner = nullptr);
  ~TVOZaIBGE() override;

  // Searches: each clears Cidades first and ends with OnBuscaEfetuada.
  int BuscarPorCodigo(int ACodMunicipio);
  int BuscarPorNome(const QString& ACidade, const QString& AUF = QString(), bool Exata = false);

  // Loading.
  void ObterUFs();
  void ObterCidades();
  void ObterCidades(int ACodUF);
  void ObterCidades(const QString& AUF);
  int UFToCodUF(const QString& AUF);

  // Statistics.
  void ObterEstatisticasCidades(const QString& ACodigosMunicipios);  // each code followed by "|"
  void ObterEstatisticasCidade(int ACodMunicipio);
  void ObterEstatisticasCidadesUF(int ACodUF);
  void ObterEstatisticasCidadesUF(const QString& AUF);
  void ObterEstatisticasUF();

  // Cache and lists.
  void CarregarCache();
  void SalvarCache();
  void SalvarCidades(QStringList& ALista);
  void SalvarCidades(QIODevice& AStream);
  void SalvarCidades(const QString& AArquivo, bool Sobrescrever = false);

  // Settings.  A cache name without folder is taken beside the program.
  QString CacheArquivo();
  void SetCacheArquivo(const QString& v) { fCacheArquivo = v; }
  int CacheDiasValidade() const { return fCacheDiasValidade; }
  void SetCacheDiasValidade(int v) { fCacheDiasValidade = v; }
  bool IgnorarCaixaEAcentos() const { return fIgnorarCaixaEAcentos; }
  void SetIgnorarCaixaEAcentos(bool v);
  // Scheme and host of the web API; "https://servicodados.ibge.gov.br" after creation.
  const QString& Servidor() const { return fServidor; }
  void SetServidor(const QString& v) { fServidor = v; }

  TVOZaIBGECidades& ListaCidades() { return fListaCidades; }
  TVOZaIBGECidades& Cidades() { return fCidadesEncontradas; }
  TVOZaIBGEUFs& ListaUFs() { return fListaUFs; }

  TVOZaIBGEBuscaEfetuada OnBuscaEfetuada;
  TVOZaIBGELerGravarCache OnGravarCache;
  TVOZaIBGELerGravarCache OnLerCache;

  // The name as the searches compare it.
  QString AjustarNome(const QString& ANome) const;

 private:
  QString Obter(const QString& caminho);
  static QString CaminhoIndicadores(const QString& indicadores, const QString& localidades);
  void LerLinhasCache(const QStringList& linhas);
  void GravarCacheInteiro(const QString& arquivo, const QStringList& linhas);
  void RemoverCidadesDaUF(int ACodUF);

  QString fCacheArquivo = QStringLiteral("VOZaIBGE.txt");
  int fCacheDiasValidade = 0;
  bool fCacheLido = false;
  bool fIgnorarCaixaEAcentos = false;
  QString fServidor = QStringLiteral("https://servicodados.ibge.gov.br");
  TVOZaIBGECidades fListaCidades;
  TVOZaIBGECidades fCidadesEncontradas;
  TVOZaIBGEUFs fListaUFs;
};
