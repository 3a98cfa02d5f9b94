/*
 * Keeps lists of Brazilian states and cities taken from the IBGE web service, searches them by
 * code or name, adds area and population, and stores them in a text cache. A search first makes
 * sure its state is loaded: ObterCidades calls ObterUFs, which reads the cache once and goes to
 * the service when fewer than 27 states are held. Answers pass through Obter, which unpacks and
 * decodes them, and then through the JSON readers of the lists. The lists sort themselves on
 * demand, so an index is good only until the next search or sort by another key. Matches are
 * copied into a separate result list, and newly loaded cities are saved to the cache.
 */
#include "voza/base/VOZaIBGE.h"

#include "voza/base/VOZaCompress.h"
#include "voza/base/VOZaUtil.h"

#include <QtCore/QBuffer>
#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QRegularExpression>

#include <cmath>

namespace {

// The ids are joined by "|" as the service path takes them. The two ParseJSonStat methods test the
// same numbers, so an id changed here must be changed there too, or its values are ignored.
const QString kIndicadoresCidades = QStringLiteral("29167|29171");  // area, population of a city
const QString kIndicadoresUFs = QStringLiteral("48980|48985");      // area, population of a state
// Number of city codes sent in one statistics request.
constexpr int kLoteEstatisticas = 25;

// Being noreturn, it lets callers use it as the last step of a failed check without a return of
// their own.
[[noreturn]] void ErroIBGE(const QString& mensagem) { throw EVOZaIBGEException(TextoNativo(mensagem)); }

// The whole trimmed text must be a number: "12a" and an empty text give false, and valor is then
// 0.
bool LerInteiro(const QString& texto, qint64& valor) {
  bool ok = false;
  valor = texto.trimmed().toLongLong(&ok);
  return ok;
}

// An empty field counts as area 0, while text that is no number, or a value that is not finite,
// makes the line invalid.
bool LerArea(const QString& texto, double& valor) {
  if (texto.trimmed().isEmpty()) {
    valor = 0;
    return true;
  }
  try {
    valor = TextoParaFloat(texto);
    return std::isfinite(valor);
  } catch (const std::exception&) {
    return false;
  }
}

QString AreaParaTexto(double area) { return FloatParaTexto(area, QLatin1Char('.')); }

// A JSON number or a number written as text.
qint64 JsonInteiro(const QJsonValue& v) {
  // A fraction is cut off, so 35.9 gives 35. Anything unreadable ends as 0, which the callers
  // treat as "no code" for states, cities and localities.
  if (v.isDouble()) return static_cast<qint64>(v.toDouble());
  bool ok = false;
  const qint64 n = v.toString().trimmed().toLongLong(&ok);
  return ok ? n : 0;
}

double JsonNumero(const QJsonValue& v) {
  if (v.isDouble()) return v.toDouble();
  return TextoParaFloatDef(v.toString(), 0);
}

QJsonArray LerArrayJSon(const QString& texto) {
  QJsonParseError erro{};
  const QJsonDocument doc = QJsonDocument::fromJson(texto.toUtf8(), &erro);
  // Checked before any caller touches its list, so an error page or a JSON object in place of a
  // list raises an exception instead of being read as an empty result.
  if (erro.error != QJsonParseError::NoError || !doc.isArray())
    ErroIBGE(QStringLiteral("Resposta inválida do serviço do IBGE: o conteúdo recebido não é uma lista JSON."));
  return doc.array();
}

// The value of the last period of an indicator result ("res": {period: value}).
QJsonValue UltimoValor(const QJsonObject& res) {
  if (res.isEmpty()) return QJsonValue(0);
  // QJsonObject returns its keys sorted, so the last key is the latest period when periods are
  // written as years: {"2010": a, "2021": b} gives b. An empty object gives 0.
  return res.value(res.keys().last());
}

int CompararCodUF(const TVOZaIBGEUF* a, const TVOZaIBGEUF* b) {
  return a->CodUF() < b->CodUF() ? -1 : (a->CodUF() > b->CodUF() ? 1 : 0);
}
int CompararNomeUF(const TVOZaIBGEUF* a, const TVOZaIBGEUF* b) {
  const int c = QString::compare(a->Nome(), b->Nome(), Qt::CaseSensitive);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}
int CompararCodMunicipio(const TVOZaIBGECidade* a, const TVOZaIBGECidade* b) {
  return a->CodMunicipio() < b->CodMunicipio() ? -1 : (a->CodMunicipio() > b->CodMunicipio() ? 1 : 0);
}
// Compares the search form of the name, not the displayed one. The comparison is case sensitive
// because AjustarNome has already lowered the case when case is to be ignored.
int CompararMunicipio(const TVOZaIBGECidade* a, const TVOZaIBGECidade* b) {
  const int c = QString::compare(a->MunicipioIdx(), b->MunicipioIdx(), Qt::CaseSensitive);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// A name in a cache line: "\\" for a backslash, "\\p" for "|", "\\r" and
// "\\n" for line breaks, so that no name can add, split or remove a line.
QString EscaparCampo(const QString& texto) {
  QString r;
  r.reserve(texto.size());
  for (QChar c : texto) {
    switch (c.unicode()) {
      case '\\': r += QLatin1String("\\\\"); break;
      case '|': r += QLatin1String("\\p"); break;
      case '\r': r += QLatin1String("\\r"); break;
      case '\n': r += QLatin1String("\\n"); break;
      default: r += c;
    }
  }
  return r;
}

QString DesescaparCampo(const QString& texto) {
  // Shortcut for names without a backslash, which hold no escape to undo.
  if (!texto.contains(QLatin1Char('\\'))) return texto;
  QString r;
  r.reserve(texto.size());
  for (qsizetype i = 0; i < texto.size(); ++i) {
    const QChar c = texto.at(i);
    // A backslash at the very end has no partner and is kept as it is.
    if (c != QLatin1Char('\\') || i + 1 >= texto.size()) {
      r += c;
      continue;
    }
    // The index moves past the second character, so "\\\\p" (two backslashes and a p) gives a
    // backslash and a p, not a "|". An unknown pair such as "\\x" is kept whole.
    const QChar p = texto.at(++i);
    if (p == QLatin1Char('p'))
      r += QLatin1Char('|');
    else if (p == QLatin1Char('r'))
      r += QLatin1Char('\r');
    else if (p == QLatin1Char('n'))
      r += QLatin1Char('\n');
    else if (p == QLatin1Char('\\'))
      r += p;
    else
      r += c + QString(p);
  }
  return r;
}

QByteArray LinhasDoCache(const QStringList& linhas) {
  QByteArray bytes;
  // Each line ends in CR LF, the last one included. CarregarCache skips the empty part this leaves
  // when it splits the text.
  for (const QString& linha : linhas) bytes += TextoParaAnsi(linha) + "\r\n";
  return bytes;
}

}  // namespace

// ---------------------------------------------------------------- TVOZaIBGEUF

QString TVOZaIBGEUF::AsString() const {
  // Seven fields: code, abbreviation, name, region code, region, area, population. SetAsString
  // depends on this order and count, and LerLinhasCache on the state code coming first.
  return QString::number(fCodUF) + QLatin1Char('|') + EscaparCampo(fUF) + QLatin1Char('|') + EscaparCampo(fNome) +
         QLatin1Char('|') + EscaparCampo(fCodRegiao) + QLatin1Char('|') + EscaparCampo(fRegiao) + QLatin1Char('|') +
         AreaParaTexto(fArea) + QLatin1Char('|') + QString::number(fPopulacao);
}

void TVOZaIBGEUF::SetAsString(const QString& linha) {
  // The split comes before the unescaping. A "|" inside a name was written as "\\p", so each "|"
  // found here is a real separator.
  const QStringList campos = linha.split(QLatin1Char('|'));
  qint64 cod = 0, populacao = 0;
  double area = 0;
  // Everything is parsed into locals first, so an invalid line raises the exception with the
  // object still unchanged.
  if (campos.size() != 7 || !LerInteiro(campos[0], cod) || !LerInteiro(campos[6], populacao) ||
      !LerArea(campos[5], area))
    ErroIBGE(QStringLiteral("Linha de UF inválida: %1").arg(linha));
  fCodUF = static_cast<int>(cod);
  fUF = DesescaparCampo(campos[1]);
  fNome = DesescaparCampo(campos[2]);
  fCodRegiao = DesescaparCampo(campos[3]);
  fRegiao = DesescaparCampo(campos[4]);
  fArea = area;
  fPopulacao = populacao;
}

void TVOZaIBGEUF::Clear() { *this = TVOZaIBGEUF(); }

// ------------------------------------------------------------ TVOZaIBGECidade

QString TVOZaIBGECidade::AsString() const {
  // Six fields: code, name, state code, state, area, population. The search form of the name is
  // not written, since it depends on fIgnorarCaixaEAcentos and is worked out again on loading.
  return QString::number(fCodMunicipio) + QLatin1Char('|') + EscaparCampo(fMunicipio) + QLatin1Char('|') +
         QString::number(fCodUF) + QLatin1Char('|') + EscaparCampo(fUF) + QLatin1Char('|') + AreaParaTexto(fArea) +
         QLatin1Char('|') + QString::number(fPopulacao);
}

void TVOZaIBGECidade::SetAsString(const QString& linha) {
  const QStringList campos = linha.split(QLatin1Char('|'));
  qint64 cod = 0, codUF = 0, populacao = 0;
  double area = 0;
  if (campos.size() != 6 || !LerInteiro(campos[0], cod) || !LerInteiro(campos[2], codUF) ||
      !LerInteiro(campos[5], populacao) || !LerArea(campos[4], area))
    ErroIBGE(QStringLiteral("Linha de Cidade inválida: %1").arg(linha));
  fCodMunicipio = static_cast<int>(cod);
  fMunicipio = DesescaparCampo(campos[1]);
  // Starts as the plain name, as this object doesn't know the search rule. LerLinhasCache replaces
  // it with the adjusted form.
  fMunicipioIdx = fMunicipio;
  fCodUF = static_cast<int>(codUF);
  fUF = DesescaparCampo(campos[3]);
  fArea = area;
  fPopulacao = populacao;
}

// Leaves fMunicipioIdx of the target untouched; a caller that needs it searchable sets it
// separately, as Copy does.
void TVOZaIBGECidade::Assign(const TVOZaIBGECidade& outra) {
  fCodMunicipio = outra.fCodMunicipio;
  fMunicipio = outra.fMunicipio;
  fCodUF = outra.fCodUF;
  fUF = outra.fUF;
  fArea = outra.fArea;
  fPopulacao = outra.fPopulacao;
}

// --------------------------------------------------------------- TVOZaIBGEUFs

int TVOZaIBGEUFs::Add(TVOZaIBGEUF* AUF) {
  // FSortOrder tells how the list is ordered: 0 unknown, 1 by code, 2 by name. A new item may land
  // out of order, so the next sort must really run.
  FSortOrder = 0;
  return TVOZaObjectList::Add(AUF);
}

void TVOZaIBGEUFs::Clear() {
  FSortOrder = 0;
  TVOZaObjectList::Clear();
}

void TVOZaIBGEUFs::SortCodUF() {
  // Both tests are needed: IsSorted alone doesn't tell by which key the list was sorted.
  if (FSortOrder == 1 && IsSorted()) return;
  Sort(CompararCodUF);
  FSortOrder = 1;
}

void TVOZaIBGEUFs::SortNome() {
  if (FSortOrder == 2 && IsSorted()) return;
  Sort(CompararNomeUF);
  FSortOrder = 2;
}

// Binary-style lookup through a throwaway key object that carries just the code. It may reorder
// the list, so indexes obtained before this call can point to other states afterwards.
int TVOZaIBGEUFs::Find(int ACodUF) {
  SortCodUF();
  TVOZaIBGEUF chave;
  chave.SetCodUF(ACodUF);
  return FindObject(&chave, CompararCodUF);
}

// Walks the list without sorting it, so existing indexes stay good. Case is ignored, and -1 means
// not found.
int TVOZaIBGEUFs::Find(const QString& AUF) const {
  for (int i = 0; i < Count(); ++i)
    if (Items(i)->UF().compare(AUF, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

int TVOZaIBGEUFs::UFToCodUF(const QString& AUF) const {
  // Only the argument is raised to upper case; the stored abbreviation is compared exactly as it
  // was received.
  const QString uf = AUF.toUpper();
  for (int i = 0; i < Count(); ++i)
    if (Items(i)->UF() == uf) return Items(i)->CodUF();
  return -1;
}

void TVOZaIBGEUFs::AddFromJSonStr(const QString& AJSonStr) {
  const QJsonArray estados = LerArrayJSon(AJSonStr);  // a bad answer leaves the list as it was
  Clear();
  for (const QJsonValue& v : estados) {
    const QJsonObject o = v.toObject();
    auto uf = std::make_unique<TVOZaIBGEUF>();
    uf->SetCodUF(static_cast<int>(JsonInteiro(o.value(QLatin1String("id")))));
    uf->SetUF(o.value(QLatin1String("sigla")).toString());
    uf->SetNome(o.value(QLatin1String("nome")).toString());
    const QJsonObject regiao = o.value(QLatin1String("regiao")).toObject();
    uf->SetCodRegiao(regiao.value(QLatin1String("sigla")).toString());
    uf->SetRegiao(regiao.value(QLatin1String("nome")).toString());
    // An entry without a readable id has code 0 and is dropped here, freed by its unique_ptr.
    if (uf->CodUF() > 0) Add(std::move(uf));
  }
}

void TVOZaIBGEUFs::ParseJSonStat(const QString& AJSonStr) {
  for (const QJsonValue& ind : LerArrayJSon(AJSonStr)) {
    const QJsonObject indicador = ind.toObject();
    const qint64 id = JsonInteiro(indicador.value(QLatin1String("id")));
    for (const QJsonValue& r : indicador.value(QLatin1String("res")).toArray()) {
      const QJsonObject resultado = r.toObject();
      const int i = Find(static_cast<int>(JsonInteiro(resultado.value(QLatin1String("localidade")))));
      // Results for a state that is not in the list are skipped; statistics never add states.
      if (i < 0) continue;
      const double valor = JsonNumero(UltimoValor(resultado.value(QLatin1String("res")).toObject()));
      if (id == 48980)
        Items(i)->SetArea(valor);
      else if (id == 48985)
        Items(i)->SetPopulacao(static_cast<qint64>(std::trunc(valor)));
    }
  }
}

// ----------------------------------------------------------- TVOZaIBGECidades

int TVOZaIBGECidades::Add(TVOZaIBGECidade* ACidade) {
  FSortOrder = 0;
  return TVOZaObjectList::Add(ACidade);
}

void TVOZaIBGECidades::Clear() {
  FSortOrder = 0;
  TVOZaObjectList::Clear();
}

void TVOZaIBGECidades::SetObjects(int Index, TVOZaIBGECidade* ACidade) {
  // The replacement may have another code or name, so the known order is lost.
  FSortOrder = 0;
  // Delete comes first, so the new city takes the same index and the neighbours keep theirs.
  Delete(Index);
  Insert(Index, ACidade);
}

int TVOZaIBGECidades::Copy(const TVOZaIBGECidade& ACidade) {
  auto copia = std::make_unique<TVOZaIBGECidade>();
  copia->Assign(ACidade);
  // Assign leaves the search form out. Without this line the copy would have no name to be found
  // by.
  copia->SetMunicipioIdx(ACidade.MunicipioIdx());
  return Add(std::move(copia));
}

void TVOZaIBGECidades::SortByCodMunicipio() {
  if (FSortOrder == 1 && IsSorted()) return;
  Sort(CompararCodMunicipio);
  FSortOrder = 1;
}

void TVOZaIBGECidades::SortByMunicipio() {
  if (FSortOrder == 2 && IsSorted()) return;
  Sort(CompararMunicipio);
  FSortOrder = 2;
}

int TVOZaIBGECidades::Find(const QString& AMunicipioIdx) {
  // An empty name is answered with -1 before the list is sorted. The text must already be in the
  // form given by AjustarNome.
  if (Count() == 0 || AMunicipioIdx.isEmpty()) return -1;
  SortByMunicipio();
  TVOZaIBGECidade chave;
  chave.SetMunicipioIdx(AMunicipioIdx);
  return FindObject(&chave, CompararMunicipio);
}

int TVOZaIBGECidades::Find(int ACodMunicipio) {
  if (Count() == 0) return -1;
  SortByCodMunicipio();
  TVOZaIBGECidade chave;
  chave.SetCodMunicipio(ACodMunicipio);
  return FindObject(&chave, CompararCodMunicipio);
}

// Unlike Find, it may return the position of a neighbour when the code is absent, so the caller
// must check the item it gets.
int TVOZaIBGECidades::FindNearestCodigo(int ACodigo) {
  SortByCodMunicipio();
  TVOZaIBGECidade chave;
  chave.SetCodMunicipio(ACodigo);
  return FindObject(&chave, CompararCodMunicipio, true);
}

void TVOZaIBGECidades::AddFromJSonStr(const QString& AJSonStr) { AddFromJSonArray(LerArrayJSon(AJSonStr)); }

// Appends without clearing and without looking for duplicates. Callers that refresh a state or the
// whole country remove the old cities first.
void TVOZaIBGECidades::AddFromJSonArray(const QJsonArray& ACidades) {
  for (const QJsonValue& v : ACidades) {
    const QJsonObject o = v.toObject();
    auto cidade = std::make_unique<TVOZaIBGECidade>();
    cidade->SetCodMunicipio(static_cast<int>(JsonInteiro(o.value(QLatin1String("id")))));
    if (cidade->CodMunicipio() <= 0) continue;
    cidade->SetMunicipio(o.value(QLatin1String("nome")).toString());
    // Without an owner the name is stored unadjusted, and searches on such a list respect case and
    // accents.
    cidade->SetMunicipioIdx(FIBGE ? FIBGE->AjustarNome(cidade->Municipio()) : cidade->Municipio());
    const QJsonObject uf = o.value(QLatin1String("microrregiao"))
                               .toObject()
                               .value(QLatin1String("mesorregiao"))
                               .toObject()
                               .value(QLatin1String("UF"))
                               .toObject();
    cidade->SetCodUF(static_cast<int>(JsonInteiro(uf.value(QLatin1String("id")))));
    cidade->SetUF(uf.value(QLatin1String("sigla")).toString());
    if (cidade->CodUF() <= 0) {
      // A city without its micro-region (new cities are published so): its
      // state is the one of the first two digits of its code.
      cidade->SetCodUF(cidade->CodMunicipio() / 100000);
      if (FIBGE) {
        // The code division gives the state number, as 3550308 / 100000 = 35, but the abbreviation
        // has to come from the loaded states. If the state is not there, it stays as the answer
        // gave it.
        const int i = FIBGE->ListaUFs().Find(cidade->CodUF());
        if (i >= 0) cidade->SetUF(FIBGE->ListaUFs().Items(i)->UF());
      }
    }
    Add(std::move(cidade));
  }
}

void TVOZaIBGECidades::ParseJSonStat(const QString& AJSonStr) {
  for (const QJsonValue& ind : LerArrayJSon(AJSonStr)) {
    const QJsonObject indicador = ind.toObject();
    const qint64 id = JsonInteiro(indicador.value(QLatin1String("id")));
    for (const QJsonValue& r : indicador.value(QLatin1String("res")).toArray()) {
      const QJsonObject resultado = r.toObject();
      // The locality is the city code without its check digit.
      const qint64 localidade = JsonInteiro(resultado.value(QLatin1String("localidade")));
      if (localidade <= 0 || Count() == 0) continue;
      // The stored code has one digit more than the locality. For 355030 the search key is
      // 3550300, close to the stored 3550308.
      const int i = FindNearestCodigo(static_cast<int>(localidade * 10));
      // Confirms the hit: 3550308 / 10 = 355030 matches. A neighbour that is merely close fails
      // this test, and its figures are not overwritten with those of another city.
      if (i < 0 || i >= Count() || Items(i)->CodMunicipio() / 10 != localidade) continue;
      const double valor = JsonNumero(UltimoValor(resultado.value(QLatin1String("res")).toObject()));
      if (id == 29167)
        Items(i)->SetArea(valor);
      else if (id == 29171)
        Items(i)->SetPopulacao(static_cast<qint64>(std::trunc(valor)));
    }
  }
}

// ------------------------------------------------------------------ TVOZaIBGE

TVOZaIBGE::TVOZaIBGE(QObject* AOwner)
    : TVOZaHTTP(AOwner), fListaCidades(this), fCidadesEncontradas(this), fListaUFs(this) {}

TVOZaIBGE::~TVOZaIBGE() = default;

QString TVOZaIBGE::CacheArquivo() {
  // A bare file name is placed in the folder of the program, and the field itself is changed, so
  // later calls return the full path. A name with a slash or backslash is used as given. Empty
  // stays empty and means that no cache file is used.
  if (!fCacheArquivo.isEmpty() && !fCacheArquivo.contains(QLatin1Char('\\')) &&
      !fCacheArquivo.contains(QLatin1Char('/')))
    fCacheArquivo = QDir(QCoreApplication::applicationDirPath()).filePath(fCacheArquivo);
  return fCacheArquivo;
}

void TVOZaIBGE::SetIgnorarCaixaEAcentos(bool v) {
  if (v == fIgnorarCaixaEAcentos) return;
  fIgnorarCaixaEAcentos = v;
  // Makes the next ObterUFs read the cache again.
  fCacheLido = false;
  // The cities already held are searched by the new rule at once, also when
  // there is no cache to read them again from.
  for (int i = 0; i < fListaCidades.Count(); ++i)
    fListaCidades.Items(i)->SetMunicipioIdx(AjustarNome(fListaCidades.Items(i)->Municipio()));
  // The search names have just changed under the list, so an order by name from before no longer
  // holds.
  fListaCidades.FSortOrder = 0;
}

// Stored names and searched names must both pass through here, or they would not compare equal.
QString TVOZaIBGE::AjustarNome(const QString& ANome) const {
  return fIgnorarCaixaEAcentos ? RemoverAcentos(ANome).toLower() : ANome;
}

QString TVOZaIBGE::Obter(const QString& caminho) {
  // Paths given to Obter begin with "/", so trailing slashes of the server address are cut to
  // avoid doubling them.
  QString base = fServidor.trimmed();
  while (base.endsWith(QLatin1Char('/'))) base.chop(1);
  HTTPGet(base + caminho);
  QByteArray corpo = RespBytes();
  // The API sends its answers compressed; an answer the transport has
  // already unpacked is taken as it came.
  if (corpo.size() >= 4) {
    // Compression is recognised from the content itself, not from a response header. Answers
    // shorter than four bytes are not examined.
    QBuffer buffer(&corpo);
    buffer.open(QIODevice::ReadOnly);
    if (DetectarTipoCompressao(buffer) != tcDesconhecido) {
      try {
        corpo = DescomprimirStreamParaTexto(buffer);
      } catch (const std::exception& e) {
        ErroIBGE(QStringLiteral("Resposta inválida do serviço do IBGE: dados compactados corrompidos.\r\n") +
                 QString::fromUtf8(e.what()));
      }
    }
  }
  // Decoded as UTF-8 just when the content type says so; any other answer is read as ANSI text.
  return ContentType().contains(QLatin1String("utf-8"), Qt::CaseInsensitive) ? UTF8ParaTexto(corpo)
                                                                               : AnsiParaTexto(corpo);
}

void TVOZaIBGE::ObterUFs() {
  // The cache comes first, as it may supply the states and spare the request.
  if (!fCacheLido) CarregarCache();
  // Fewer than 27 states, as from a cache holding cities of a few states, is not a complete table
  // and is fetched again. The new objects replace the old ones along with their CidadesCarregadas
  // marks.
  if (fListaUFs.Count() >= 27) return;
  // The list is replaced only once the answer has been read.
  fListaUFs.AddFromJSonStr(Obter(QStringLiteral("/api/v1/localidades/estados/")));
}

void TVOZaIBGE::RemoverCidadesDaUF(int ACodUF) {
  // Runs backwards so that a deletion does not shift items still to be visited.
  for (int i = fListaCidades.Count() - 1; i >= 0; --i)
    if (fListaCidades.Items(i)->CodUF() == ACodUF) fListaCidades.Delete(i);
}

void TVOZaIBGE::ObterCidades() {
  ObterUFs();
  // One state without its cities is enough to fetch the whole country in a single request.
  bool todas = true;
  for (int i = 0; i < fListaUFs.Count(); ++i) todas = todas && fListaUFs.Items(i)->CidadesCarregadas();
  if (todas) return;
  // A bad answer leaves the list as it was.
  const QJsonArray cidades = LerArrayJSon(Obter(QStringLiteral("/api/v1/localidades/municipios")));
  fListaCidades.Clear();
  fListaCidades.AddFromJSonArray(cidades);
  // Marks every state as loaded, so later searches by state need no request.
  for (int i = 0; i < fListaUFs.Count(); ++i) fListaUFs.Items(i)->SetCidadesCarregadas(true);
  SalvarCache();
}

void TVOZaIBGE::ObterCidades(int ACodUF) {
  ObterUFs();
  const int i = fListaUFs.Find(ACodUF);
  if (i < 0) ErroIBGE(QStringLiteral("Código da UF: %1 inválido").arg(ACodUF));
  TVOZaIBGEUF* uf = fListaUFs.Items(i);
  if (uf->CidadesCarregadas()) return;
  // The state code takes two digits in the path. The answer is parsed before the old cities are
  // removed, so a failed request loses nothing.
  const QJsonArray cidades =
      LerArrayJSon(Obter(QStringLiteral("/api/v1/localidades/estados/%1/municipios").arg(NumeroComZeros(ACodUF, 2))));
  // Cities of the state kept from an older cache give way to the fresh list.
  RemoverCidadesDaUF(ACodUF);
  fListaCidades.AddFromJSonArray(cidades);
  uf->SetCidadesCarregadas(true);
  SalvarCache();
}

void TVOZaIBGE::ObterCidades(const QString& AUF) {
  if (fListaUFs.Count() == 0) ObterUFs();
  const int cod = UFToCodUF(AUF);
  if (cod <= 0) ErroIBGE(QStringLiteral("UF: %1 inválida").arg(AUF));
  ObterCidades(cod);
}

// Returns -1 for an unknown abbreviation; loads the states first if none are held.
int TVOZaIBGE::UFToCodUF(const QString& AUF) {
  if (fListaUFs.Count() == 0) ObterUFs();
  return fListaUFs.UFToCodUF(AUF);
}

int TVOZaIBGE::BuscarPorCodigo(int ACodMunicipio) {
  // Cleared before the checks, so a search that fails leaves no results of an earlier one.
  fCidadesEncontradas.Clear();
  if (ACodMunicipio == 0) ErroIBGE(QStringLiteral("Código do Município deve ser informado"));
  // The first two digits of the city code are its state: 3550308 loads state 35. Digits that match
  // no known state end in the exception of ObterCidades.
  ObterCidades(QString::number(ACodMunicipio).left(2).toInt());
  const int i = fListaCidades.Find(ACodMunicipio);
  if (i >= 0) fCidadesEncontradas.Copy(*fListaCidades.Items(i));
  // Called also when nothing was found, but not when the search ended in an exception.
  if (OnBuscaEfetuada) OnBuscaEfetuada(this);
  return fCidadesEncontradas.Count();
}

int TVOZaIBGE::BuscarPorNome(const QString& ACidade, const QString& AUF, bool Exata) {
  fCidadesEncontradas.Clear();
  if (ACidade.trimmed().isEmpty()) ErroIBGE(QStringLiteral("Nome do Município deve ser informado"));
  int codUF = 0;
  if (!AUF.trimmed().isEmpty()) {
    codUF = UFToCodUF(AUF.trimmed());
    if (codUF == -1) ErroIBGE(QStringLiteral("UF %1 não encontrada").arg(AUF));
    ObterCidades(codUF);
  } else {
    // Without a state the cities of the whole country are needed.
    ObterCidades();
  }
  const QString chave = AjustarNome(ACidade);
  if (fListaCidades.Count() > 0) {
    // Names that share a beginning stand side by side in this order, which is what lets the walk
    // below stop at the first mismatch.
    fListaCidades.SortByMunicipio();
    TVOZaIBGECidade alvo;
    alvo.SetMunicipioIdx(chave);
    int i = fListaCidades.FindObject(&alvo, CompararMunicipio, true);
    // The nearest search may land on any of several equal names: go back to the first.
    while (i > 0 && fListaCidades.Items(i - 1)->MunicipioIdx() == chave) --i;
    for (; i < fListaCidades.Count(); ++i) {
      const TVOZaIBGECidade* c = fListaCidades.Items(i);
      const bool casa = Exata ? c->MunicipioIdx() == chave : c->MunicipioIdx().startsWith(chave);
      if (!casa) break;
      // Skips instead of stopping, because equal names from several states are mixed in the name
      // order and the wanted one may come next.
      if (codUF > 0 && c->CodUF() != codUF) continue;
      fCidadesEncontradas.Copy(*c);
      // An exact search gives at most one city: the first with that name, in the given state if
      // there is one.
      if (Exata) break;
    }
  }
  if (OnBuscaEfetuada) OnBuscaEfetuada(this);
  return fCidadesEncontradas.Count();
}

QString TVOZaIBGE::CaminhoIndicadores(const QString& indicadores, const QString& localidades) {
  return QStringLiteral("/api/v1/pesquisas/indicadores/") + AjustaParam(indicadores) + QStringLiteral("/resultados/") +
         AjustaParam(localidades);
}

// Takes codes each followed by "|". Only cities already in memory receive values, so they must be
// loaded first; with a cache in use, SalvarCache raises an exception when the city list is empty.
void TVOZaIBGE::ObterEstatisticasCidades(const QString& ACodigosMunicipios) {
  fListaCidades.ParseJSonStat(Obter(CaminhoIndicadores(kIndicadoresCidades, ACodigosMunicipios)));
  SalvarCache();
}

void TVOZaIBGE::ObterEstatisticasCidade(int ACodMunicipio) {
  ObterEstatisticasCidades(QString::number(ACodMunicipio) + QLatin1Char('|'));
}

void TVOZaIBGE::ObterEstatisticasCidadesUF(int ACodUF) {
  ObterCidades(ACodUF);
  {
    // The batches write no cache file; the one save comes at the end.
    struct Restaurar {
      // Holds a reference to the field and a copy of its text made before it is cleared. The
      // destructor puts the path back at the end of the block, also when a request throws.
      QString& destino;
      QString valor;
      ~Restaurar() { destino = valor; }
    } restaurar{fCacheArquivo, fCacheArquivo};
    fCacheArquivo.clear();

    QStringList codigos;
    // The code order keeps the cities of a state together. For state 35 the walk starts around
    // 3500000 and stops at the first city of another state.
    for (int i = fListaCidades.FindNearestCodigo(ACodUF * 100000); i < fListaCidades.Count(); ++i) {
      const TVOZaIBGECidade* c = fListaCidades.Items(i);
      if (c->CodUF() != ACodUF) break;
      codigos.append(QString::number(c->CodMunicipio()));
    }
    // 60 cities make three requests, of 25, 25 and 10 codes; mid returns what is left when the
    // last batch is short.
    for (qsizetype inicio = 0; inicio < codigos.size(); inicio += kLoteEstatisticas) {
      QString lote;
      for (const QString& cod : codigos.mid(inicio, kLoteEstatisticas)) lote += cod + QLatin1Char('|');
      ObterEstatisticasCidades(lote);
    }
  }
  // Must stay outside the block above: inside it the path is still empty and no file would be
  // written.
  SalvarCache();
}

void TVOZaIBGE::ObterEstatisticasCidadesUF(const QString& AUF) {
  const int cod = UFToCodUF(AUF);
  // An unknown abbreviation does nothing here, while ObterCidades raises an exception for it.
  if (cod > 0) ObterEstatisticasCidadesUF(cod);
}

void TVOZaIBGE::ObterEstatisticasUF() {
  if (fListaUFs.Count() == 0) ObterUFs();
  QString codigos;
  for (int i = 0; i < fListaUFs.Count(); ++i) codigos += NumeroComZeros(fListaUFs.Items(i)->CodUF(), 2) + QLatin1Char('|');
  // The values stay in memory; they reach the cache with the next SalvarCache.
  fListaUFs.ParseJSonStat(Obter(CaminhoIndicadores(kIndicadoresUFs, codigos)));
}

// ------------------------------------------------------------ cache and lists

void TVOZaIBGE::LerLinhasCache(const QStringList& linhas) {
  // The cached lines replace both lists; they are not merged with what was held.
  fListaUFs.Clear();
  fListaCidades.Clear();
  for (const QString& linha : linhas) {
    if (linha.trimmed().isEmpty()) continue;
    try {
      // State codes have two digits and city codes more, so a "|" at position 2 marks a state:
      // "35|" against "3550308|".
      if (linha.indexOf(QLatin1Char('|')) == 2) {
        auto uf = std::make_unique<TVOZaIBGEUF>();
        uf->SetAsString(linha);
        // SalvarCidades writes a state just when it has cities, so finding its line means its
        // cities are in the cache too.
        uf->SetCidadesCarregadas(true);
        fListaUFs.Add(std::move(uf));
      } else {
        auto cidade = std::make_unique<TVOZaIBGECidade>();
        cidade->SetAsString(linha);
        cidade->SetMunicipioIdx(AjustarNome(cidade->Municipio()));
        fListaCidades.Add(std::move(cidade));
      }
    } catch (const EVOZaIBGEException&) {
      // A line that cannot be read is skipped.
    }
  }
}

void TVOZaIBGE::CarregarCache() {
  // Set before anything is tried, so a missing or expired cache is not looked for again on each
  // call.
  fCacheLido = true;
  const QString arquivo = CacheArquivo();
  if (arquivo.isEmpty() && !OnLerCache) return;
  QStringList linhas;
  bool tratado = false;
  // The handler goes first. If it sets tratado, the file is ignored; otherwise a file that can be
  // read replaces any lines the handler left.
  if (OnLerCache) OnLerCache(linhas, tratado);
  if (!tratado && !arquivo.isEmpty() && QFileInfo::exists(arquivo)) {
    const QFileInfo info(arquivo);
    // Age counts in whole days. With a validity of 7, a file of 7 days and 23 hours still counts
    // as 7 and is used, and one of 8 days is deleted. A validity of 0 or less never expires.
    if (fCacheDiasValidade > 0 && info.lastModified().secsTo(QDateTime::currentDateTime()) / 86400 > fCacheDiasValidade) {
      QFile::remove(arquivo);
      return;
    }
    QFile f(arquivo);
    if (f.open(QIODevice::ReadOnly)) {
      const QString texto = AnsiParaTexto(f.readAll());
      // CR LF is tried first, so the pair counts as one line end.
      linhas = texto.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")), Qt::SkipEmptyParts);
    }
  }
  if (!linhas.isEmpty()) LerLinhasCache(linhas);
}

void TVOZaIBGE::SalvarCache() {
  const QString arquivo = CacheArquivo();
  if (arquivo.isEmpty() && !OnGravarCache) return;
  // These checks keep an empty list from replacing a good cache. They run only when a file or a
  // handler is set.
  if (fListaUFs.Count() == 0) ErroIBGE(QStringLiteral("Tabelas de UF não está na memória"));
  if (fListaCidades.Count() == 0) ErroIBGE(QStringLiteral("Tabelas de Cidades não está na memória"));
  QStringList linhas;
  SalvarCidades(linhas);
  bool tratado = false;
  if (OnGravarCache) OnGravarCache(linhas, tratado);
  if (tratado || arquivo.isEmpty()) return;
  GravarCacheInteiro(arquivo, linhas);
}

// Turns a file error into the exception type of this unit, so callers have one type to catch.
void TVOZaIBGE::GravarCacheInteiro(const QString& arquivo, const QStringList& linhas) {
  try {
    GravarArquivoInteiro(arquivo, LinhasDoCache(linhas));
  } catch (const EVOZaArquivoException& e) {
    ErroIBGE(e.Message());
  }
}

void TVOZaIBGE::SalvarCidades(QStringList& ALista) {
  ALista.clear();
  // Grouping depends on this order: as the code begins with the state, each state line is written
  // once, right before its cities. States without cities are left out.
  fListaCidades.SortByCodMunicipio();
  int ufAnterior = -1;
  for (int i = 0; i < fListaCidades.Count(); ++i) {
    const TVOZaIBGECidade* c = fListaCidades.Items(i);
    if (c->CodUF() != ufAnterior) {
      ufAnterior = c->CodUF();
      const int u = fListaUFs.Find(ufAnterior);
      if (u >= 0) ALista.append(fListaUFs.Items(u)->AsString());
    }
    ALista.append(c->AsString());
  }
}

// Writes the same bytes as the cache file; the caller opens the stream for writing beforehand.
void TVOZaIBGE::SalvarCidades(QIODevice& AStream) {
  QStringList linhas;
  SalvarCidades(linhas);
  AStream.write(LinhasDoCache(linhas));
}

void TVOZaIBGE::SalvarCidades(const QString& AArquivo, bool Sobrescrever) {
  const QString arquivo = AArquivo.trimmed();
  if (arquivo.isEmpty()) ErroIBGE(QStringLiteral("Nome do Arquivo não informado"));
  // Checked before the lines are built, so a refused save changes neither the file nor the list
  // order.
  if (!Sobrescrever && QFileInfo::exists(arquivo)) ErroIBGE(QStringLiteral("Arquivo %1 já existente").arg(arquivo));
  QStringList linhas;
  SalvarCidades(linhas);
  GravarCacheInteiro(arquivo, linhas);
}
