/*
 * Looks up Brazilian addresses by postcode or by street through a web service chosen at run time.
 * The component holds one service object at a time. A search empties the address list and hands
 * the call to that object, which builds the request, sends it through its owner's HTTP methods and
 * parses the owner's response text into the owner's list. Service objects work through a raw
 * pointer to the owner and share its credentials, response and list, so they must not outlive it.
 * A parse that ends normally fires OnBuscaEfetuada, even when it found nothing; bad input and
 * malformed answers raise EVOZaCEPException.
 */
#include "voza/base/VOZaCEP.h"

#include "voza/base/VOZaIBGE.h"
#include "voza/base/VOZaUtil.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QRegularExpression>

namespace {

// Failures detected in this code are raised here, so a caller can catch them by one exception
// type. The noreturn mark is what lets the guards below stand without a return after the call:
// control does not come back from it.
[[noreturn]] void Erro(const QString& mensagem) { throw EVOZaCEPException(TextoNativo(mensagem)); }

// Percent-encoding of a value as it is (AjustaParam without the trimming).
QString Codificar(const QString& valor) { return TVOZaHTTP::CodificarURL(valor); }

QString Tag(const QString& xml, const QString& nome) { return ExtrairTagSimples(xml, nome, true); }

// Finds only the bare opening form, in any letter case: "<CEP>" matches "cep", while "<cep/>",
// "</cep>" or a tag with attributes does not.
bool TemTag(const QString& xml, const QString& nome) {
  return xml.contains(QLatin1Char('<') + nome + QLatin1Char('>'), Qt::CaseInsensitive);
}

// Line breaks are deleted and not replaced by a space, so "Cen\r\ntro" becomes "Centro". The text
// is taken by value, so the caller's string stays as it was.
QString SemQuebras(QString texto) {
  texto.remove(QLatin1Char('\r'));
  texto.remove(QLatin1Char('\n'));
  return texto;
}

// The text of a tag of an address record; a tag left open, or markup inside
// the text, makes the whole answer invalid (nothing of it becomes an address).
QString TagDoRegistro(const QString& registro, const QString& nome) {
  const QString valor = Tag(registro, nome);
  // A tag that is absent altogether is no error: aberta is false and the value passes as Tag
  // returned it. In "<bairro>Centro<uf>SP</uf>" bairro is opened but never closed, so the record
  // is refused.
  const bool aberta = TemTag(registro, nome);
  const bool fechada = registro.contains(QStringLiteral("</") + nome + QLatin1Char('>'), Qt::CaseInsensitive);
  if ((aberta && !fechada) || valor.contains(QLatin1Char('<')) || valor.contains(QLatin1Char('>')))
    Erro(QStringLiteral("Resposta inválida do serviço de CEP: o campo \"%1\" não está bem formado.").arg(nome));
  return valor;
}

// The tags of one address record in an answer that lists several.
struct TTagsEndereco {
  // Only the tag names that differ between services are listed; cep, complemento, bairro and uf
  // are fixed in LerRegistros. The names are read as Latin-1 text.
  const char* logradouro;
  const char* municipio;
  const char* ibge;  // null: the service gives no IBGE code
};

// An answer of records <registro>...</registro> inside <lista>: one address
// per record that has a postcode.
void LerRegistros(TVOZaCEPEnderecos& enderecos, const QString& resposta, const QString& lista,
                  const QString& registro, const TTagsEndereco& tags) {
  enderecos.Clear();
  QString xml = SemQuebras(resposta);
  xml.remove(QLatin1Char('<') + lista + QLatin1Char('>'));
  xml.remove(QStringLiteral("</") + lista + QLatin1Char('>'));
  // SemQuebras has removed the breaks of the answer, so the ones put in here are the only ones
  // left and the split below yields one record per piece. "<dado>a</dado><dado>b</dado>" gives two
  // records and an empty tail. An answer without the closing record tag stays in one piece and
  // gives at most one address.
  xml.replace(QStringLiteral("</") + registro + QLatin1Char('>'), QStringLiteral("</") + registro + QStringLiteral(">\n"));
  try {
    for (const QString& linha : xml.split(QLatin1Char('\n'))) {
      // Drops the pieces that carry no postcode, such as the empty tail after the last record.
      if (!TemTag(linha, QStringLiteral("cep"))) continue;
      // The entry joins the list before its fields are read, so a field that fails leaves it there
      // half filled; the handler below deals with that.
      TVOZaCEPEndereco* end = enderecos.New();
      end->SetCEP(TagDoRegistro(linha, QStringLiteral("cep")));
      end->SetLogradouro(TagDoRegistro(linha, QString::fromLatin1(tags.logradouro)));
      end->SetComplemento(TagDoRegistro(linha, QStringLiteral("complemento")));
      end->SetBairro(TagDoRegistro(linha, QStringLiteral("bairro")));
      end->SetMunicipio(TagDoRegistro(linha, QString::fromLatin1(tags.municipio)));
      end->SetUF(TagDoRegistro(linha, QStringLiteral("uf")));
      if (tags.ibge) end->SetIBGE_Municipio(TagDoRegistro(linha, QString::fromLatin1(tags.ibge)));
    }
  } catch (const EVOZaCEPException&) {
    // Takes out the half-filled entry and also the complete ones before it, so the caller sees
    // either all the records or none. The exception then goes on unchanged.
    enderecos.Clear();
    throw;
  }
}

// Splits at any of the separators; empty pieces are skipped and a separator
// inside single or double quotes does not split (the quotes stay).
QStringList ExtrairPedacos(const QString& texto, const QString& separadores) {
  QStringList pedacos;
  QString atual;
  // A null character means that the scan is outside quotes; otherwise this holds the quote that
  // opened the quoted part.
  QChar aspa;
  for (const QChar ch : texto) {
    // With "|" as separator, 200|'A|B'||x gives three pieces: 200, 'A|B' and x. The bar between
    // the quotes is kept as text and the empty piece between the two bars is skipped.
    if (aspa.isNull() && separadores.contains(ch)) {
      if (!atual.isEmpty()) pedacos.append(atual);
      atual.clear();
      continue;
    }
    if (ch == QLatin1Char('\'') || ch == QLatin1Char('"')) {
      // Only the same kind of quote closes the part, so an apostrophe between double quotes is
      // plain text.
      if (aspa.isNull())
        aspa = ch;
      else if (aspa == ch)
        aspa = QChar();
    }
    atual += ch;
  }
  // The last piece has no separator after it to push it into the list.
  if (!atual.isEmpty()) pedacos.append(atual);
  return pedacos;
}

// ByJG's street text: "<type> <street> - <complement>".
void LerLogradouroByJG(const QString& texto, TVOZaCEPEndereco& end) {
  // "Rua Direita - lado par" gives the type "Rua", the street "Direita" and the complement "lado
  // par". The type is the first word, and its length is then cut from the start of the text before
  // the hyphen. That text is trimmed too, so both begin at the same character.
  const QString tipo = texto.trimmed().section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty);
  const QStringList partes = texto.split(QLatin1Char('-'));
  const QString comTipo = partes.value(0).trimmed();
  end.SetTipo_Logradouro(tipo.trimmed());
  end.SetLogradouro(comTipo.mid(tipo.size()).trimmed());
  end.SetComplemento(partes.size() > 1 ? partes.value(1).trimmed() : QString());
}

// A JSON member by path "a->b": member a, and inside it b when it is an object.
QString LerCampoJSon(const QJsonObject& objeto, const QString& caminho) {
  // For "cidade->nome" the part before the arrow is looked up here and the rest, "nome", is passed
  // to a further call on the inner object.
  const qsizetype seta = caminho.indexOf(QLatin1String("->"));
  const QString nome = seta < 0 ? caminho : caminho.left(seta);
  const QJsonValue v = objeto.value(nome);
  if (seta >= 0 && v.isObject()) return LerCampoJSon(v.toObject(), caminho.mid(seta + 2));
  // A path with an arrow whose first member is a plain value ends up here too and gives that
  // value: with "cidade": "Itu", the path "cidade->nome" yields "Itu". Missing, null, array and
  // object members give an empty text.
  if (v.isObject() || v.isArray() || v.isNull() || v.isUndefined()) return {};
  // Going through a variant turns numbers into text as well; QJsonValue's own toString would give
  // an empty string for a member such as "ibge": 7107.
  return v.toVariant().toString();
}

// Renames a root element called cep to resposta, because the postcode inside it has the same tag
// name and a search for cep would meet the root first. The patterns contain line breaks, so this
// has to run before SemQuebras, as both callers do. A text that does not begin with exactly this
// declaration and root keeps its opening unchanged.
QString TrocarRaizCep(QString texto) {
  const QString decl = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
  texto.replace(decl + kCRLF + QStringLiteral("<cep>"), decl + kCRLF + QStringLiteral("<resposta>"));
  // The closing root tag is recognised by the </estado> just before it, which leaves the closing
  // tag of the inner postcode alone.
  texto.replace(QStringLiteral("</estado>") + kCRLF + QStringLiteral("</cep>"),
                QStringLiteral("</estado>") + kCRLF + QStringLiteral("</resposta>"));
  return texto;
}

}  // namespace

// ---------------------------------------------------------- TVOZaCEPEnderecos

TVOZaCEPEndereco* TVOZaCEPEnderecos::New() {
  // The list owns the new address and the caller only borrows the pointer. Adding more entries
  // does not move the address itself, but the pointer ends with the entry, for example at Clear.
  fItems.push_back(std::make_unique<TVOZaCEPEndereco>());
  return fItems.back().get();
}

// Takes over ownership and returns the position of the new entry, which is 0 for the first one in
// an empty list.
int TVOZaCEPEnderecos::Add(std::unique_ptr<TVOZaCEPEndereco> AEndereco) {
  fItems.push_back(std::move(AEndereco));
  return Count() - 1;
}

// Replaces an existing entry and destroys the address that was there; it cannot extend the list.
// The index is checked by at(), and a negative one becomes a huge unsigned number, so it is
// refused as well.
void TVOZaCEPEnderecos::SetObjects(int Index, std::unique_ptr<TVOZaCEPEndereco> AEndereco) {
  fItems.at(static_cast<std::size_t>(Index)) = std::move(AEndereco);
}

// ------------------------------------------------------------ TVOZaCEPWSClass

TVOZaCEPWSClass::TVOZaCEPWSClass(TVOZaCEP* AOwner) : fOwner(AOwner) {}

TVOZaCEPWSClass::~TVOZaCEPWSClass() = default;

QString TVOZaCEPWSClass::URL() const {
  QString host = fOwner->Servidor().trimmed();
  if (host.isEmpty()) host = fpHost;
  while (host.endsWith(QLatin1Char('/'))) host.chop(1);
  return host + fpCaminho;
}

// The base versions of the two searches only raise an error that names the class and the method. A
// service overrides the searches it offers, and the base object itself stands in while no service
// is chosen.
void TVOZaCEPWSClass::BuscarPorCEP(const QString&) { ErroNaoImplementado(QStringLiteral("BuscarPorCEP")); }

void TVOZaCEPWSClass::BuscarPorLogradouro(const QString&, const QString&, const QString&, const QString&,
                                          const QString&) {
  ErroNaoImplementado(QStringLiteral("BuscarPorLogradouro"));
}

void TVOZaCEPWSClass::ErroNaoImplementado(const QString& AMetodo) const {
  Erro(QStringLiteral("WebService %1 não implementa o método: %2").arg(ClassName(), AMetodo));
}

// Called before a request is built, so that nothing is sent without a key. A key made only of
// blanks counts as missing.
void TVOZaCEPWSClass::ExigirChaveAcesso() const {
  if (fOwner->ChaveAcesso().trimmed().isEmpty()) Erro(QStringLiteral("Chave de acesso não informada."));
}

// The user is tested first, so when both are missing the message speaks of the user.
void TVOZaCEPWSClass::ExigirUsuarioSenha() const {
  if (fOwner->Usuario().trimmed().isEmpty()) Erro(QStringLiteral("Usuario não informado."));
  if (fOwner->Senha().trimmed().isEmpty()) Erro(QStringLiteral("Senha não informada."));
}

// The handler receives the service object, not the component, and runs when the list is already
// filled. It is called from within that object, which SetWebService destroys, so a handler should
// not change the service. Where a service parses inside a try block, an exception from the handler
// is reported as an error of that service.
void TVOZaCEPWSClass::BuscaEfetuada() {
  if (fOwner->OnBuscaEfetuada) fOwner->OnBuscaEfetuada(this);
}

// ----------------------------------------------------------------- BuscarCep

TVOZaWSBuscarCEP::TVOZaWSBuscarCEP(TVOZaCEP* AOwner) : TVOZaCEPWSClass(AOwner) {
  fpHost = QStringLiteral("http://www.buscarcep.com.br");
  fpCaminho = QStringLiteral("/");
}

void TVOZaWSBuscarCEP::BuscarPorCEP(const QString& ACEP) {
  ExigirChaveAcesso();
  fOwner->HTTPGet(URL() + QStringLiteral("?cep=") + Codificar(ACEP) + QStringLiteral("&formato=string&chave=") +
                  Codificar(fOwner->ChaveAcesso()));
  ProcessaResposta();
}

void TVOZaWSBuscarCEP::BuscarPorLogradouro(const QString& ACidade, const QString& ATipo_Logradouro,
                                           const QString& ALogradouro, const QString& AUF, const QString& ABairro) {
  ExigirChaveAcesso();
  // The three required values are adjusted before they are tested; AjustaParam trims them, so a
  // value of blanks only is refused like an empty one.
  const QString cidade = TVOZaHTTP::AjustaParam(ACidade);
  const QString logradouro = TVOZaHTTP::AjustaParam(ALogradouro);
  const QString uf = TVOZaHTTP::AjustaParam(AUF);
  if (cidade.isEmpty() || logradouro.isEmpty() || uf.isEmpty())
    Erro(QStringLiteral("UF, Cidade e Logradouro devem ser informados"));
  QString url = URL() + QStringLiteral("?logradouro=") + logradouro + QStringLiteral("&cidade=") + cidade +
                QStringLiteral("&uf=") + uf;
  // Street type and district only narrow the search, so their parameters are left out altogether
  // when the caller gives none.
  if (!ATipo_Logradouro.isEmpty()) url += QStringLiteral("&tipo_logradouro=") + TVOZaHTTP::AjustaParam(ATipo_Logradouro);
  if (!ABairro.isEmpty()) url += QStringLiteral("&bairro=") + Codificar(ABairro);
  url += QStringLiteral("&formato=string&chave=") + Codificar(fOwner->ChaveAcesso());
  fOwner->HTTPGet(url);
  ProcessaResposta();
}

void TVOZaWSBuscarCEP::ProcessaResposta() {
  fOwner->Enderecos().Clear();
  QString texto = fOwner->RespHTTP();
  // A record starts at its cep parameter. The break put before it separates records that arrive on
  // one line, so the loop below sees at most one per line.
  texto.replace(QStringLiteral("&cep="), QStringLiteral("\n&cep="));
  for (const QString& linha : texto.split(QRegularExpression(QStringLiteral("[\r\n]")))) {
    const qsizetype p = linha.indexOf(QStringLiteral("&cep="));
    if (p < 0) continue;
    QMap<QString, QString> valores;
    // Cutting "&cep=01001000&uf=SP" at the ampersands gives an empty first piece, which the test
    // for a name before the equals sign drops. The value is what follows the first equals sign,
    // and a repeated name keeps its last value. Names are stored in lower case, as the lookups
    // below expect.
    for (const QString& par : linha.mid(p).split(QLatin1Char('&'))) {
      const qsizetype igual = par.indexOf(QLatin1Char('='));
      if (igual > 0) valores.insert(par.left(igual).trimmed().toLower(), par.mid(igual + 1));
    }
    // A record counts only when its own result field is 1. Others are passed over without an
    // error, so a search with no match ends with an empty list.
    if (valores.value(QStringLiteral("resultado")).trimmed() != QLatin1String("1")) continue;
    TVOZaCEPEndereco* end = fOwner->Enderecos().New();
    end->SetCEP(valores.value(QStringLiteral("cep")));
    end->SetTipo_Logradouro(valores.value(QStringLiteral("tipo_logradouro")));
    end->SetLogradouro(valores.value(QStringLiteral("logradouro")));
    end->SetComplemento(valores.value(QStringLiteral("complemento")));
    end->SetBairro(valores.value(QStringLiteral("bairro")));
    end->SetMunicipio(valores.value(QStringLiteral("cidade")));
    end->SetUF(valores.value(QStringLiteral("uf")));
    end->SetIBGE_Municipio(valores.value(QStringLiteral("ibge_municipio_verificador")));
  }
  BuscaEfetuada();
}

// ------------------------------------------------------------------- CepLivre

TVOZaWSCEPLivre::TVOZaWSCEPLivre(TVOZaCEP* AOwner) : TVOZaCEPWSClass(AOwner) {
  fpHost = QStringLiteral("http://ceplivre.com.br");
  fpCaminho = QStringLiteral("/consultar/");
}

void TVOZaWSCEPLivre::BuscarPorCEP(const QString& ACEP) {
  ExigirChaveAcesso();
  // The service takes the postcode with its hyphen: "01001000" is cut after the fifth digit and
  // sent as "01001-000". This relies on the eight digits without punctuation that
  // TVOZaCEP::BuscarPorCEP passes on.
  fOwner->HTTPGet(URL() + QStringLiteral("cep/") + Codificar(fOwner->ChaveAcesso().trimmed()) + QLatin1Char('/') +
                  Codificar(ACEP.left(5)) + QLatin1Char('-') + Codificar(ACEP.mid(5, 3)) + QStringLiteral("/csv"));
  ProcessaResposta();
}

void TVOZaWSCEPLivre::BuscarPorLogradouro(const QString&, const QString&, const QString& ALogradouro, const QString&,
                                          const QString&) {
  ExigirChaveAcesso();
  // Of the values of the search, only the street goes into this request, so it is the only one
  // that is required.
  const QString logradouro = TVOZaHTTP::AjustaParam(ALogradouro);
  if (logradouro.isEmpty()) Erro(QStringLiteral("Cidade e Logradouro devem ser informados"));
  fOwner->HTTPGet(URL() + QStringLiteral("logradouro/") + Codificar(fOwner->ChaveAcesso().trimmed()) +
                  QLatin1Char('/') + logradouro + QStringLiteral("/csv"));
  ProcessaResposta();
}

void TVOZaWSCEPLivre::ProcessaResposta() {
  fOwner->Enderecos().Clear();
  QString texto = fOwner->RespHTTP();
  // Two quotes that touch are taken as the end of one record and the start of the next, and a line
  // break is put between them.
  texto.replace(QStringLiteral("\"\""), QStringLiteral("\"\n\""));
  static const QRegularExpression digitos8(QStringLiteral("^\\d{8}$"));
  for (const QString& linha : texto.split(QRegularExpression(QStringLiteral("[\r\n]")), Qt::SkipEmptyParts)) {
    QStringList campos = linha.split(QLatin1Char(','));
    for (QString& c : campos) {
      if (c.startsWith(QLatin1Char('"'))) c.remove(0, 1);
      if (c.endsWith(QLatin1Char('"'))) c.chop(1);
    }
    // The size test must come first, because campos[8] needs at least nine fields. Requiring eight
    // digits there also skips headings and messages, which then yield no address instead of an
    // error.
    if (campos.size() <= 8 || !digitos8.match(campos[8]).hasMatch()) continue;
    TVOZaCEPEndereco* end = fOwner->Enderecos().New();
    end->SetCEP(campos[8]);
    end->SetTipo_Logradouro(campos[0]);
    end->SetLogradouro(campos[2]);
    end->SetBairro(campos[3]);
    end->SetMunicipio(campos[4]);
    end->SetUF(campos[5]);
    end->SetIBGE_Municipio(campos[7]);
  }
  BuscaEfetuada();
}

// ----------------------------------------------------------- RepublicaVirtual

TVOZaWSRepublicaVirtual::TVOZaWSRepublicaVirtual(TVOZaCEP* AOwner) : TVOZaCEPWSClass(AOwner) {
  fpHost = QStringLiteral("http://cep.republicavirtual.com.br");
  fpCaminho = QStringLiteral("/");
}

void TVOZaWSRepublicaVirtual::BuscarPorCEP(const QString& ACEP) {
  // The parser takes no postcode from the answer; it writes the searched one, kept here, into the
  // address. It must therefore be set before ProcessaResposta runs.
  FCepBusca = ACEP;
  fOwner->HTTPGet(URL() + QStringLiteral("web_cep.php?cep=") + Codificar(ACEP) + QStringLiteral("&formato=xml"));
  ProcessaResposta();
}

void TVOZaWSRepublicaVirtual::BuscarPorLogradouro(const QString&, const QString&, const QString&, const QString&,
                                                  const QString&) {
  Erro(QStringLiteral("Busca por Logradouro não disponível no site Republica Virtual."));
}

void TVOZaWSRepublicaVirtual::ProcessaResposta() {
  fOwner->Enderecos().Clear();
  const QString xml = fOwner->RespHTTP();
  bool ok = false;
  // An empty or non-numeric result leaves ok false, and 0 or a negative number fails the second
  // test. In those cases the list stays empty and no exception is raised.
  const int resultado = Tag(xml, QStringLiteral("resultado")).trimmed().toInt(&ok);
  if (ok && resultado > 0) {
    TVOZaCEPEndereco* end = fOwner->Enderecos().New();
    end->SetCEP(FCepBusca);
    end->SetTipo_Logradouro(Tag(xml, QStringLiteral("tipo_logradouro")));
    end->SetLogradouro(Tag(xml, QStringLiteral("logradouro")));
    end->SetComplemento(Tag(xml, QStringLiteral("complemento")));
    end->SetBairro(Tag(xml, QStringLiteral("bairro")));
    end->SetMunicipio(Tag(xml, QStringLiteral("cidade")));
    end->SetUF(Tag(xml, QStringLiteral("uf")));
  }
  BuscaEfetuada();
}

// ------------------------------------------------------------------- KingHost

TVOZaWSKingHost::TVOZaWSKingHost(TVOZaCEP* AOwner) : TVOZaWSRepublicaVirtual(AOwner) {
  // This body runs after the base constructor, so the values here replace the host and path set
  // there. The rest of the base class still serves, including its parsing of the answer.
  fpHost = QStringLiteral("http://webservice.kinghost.net");
  fpCaminho = QStringLiteral("/");
}

void TVOZaWSKingHost::BuscarPorCEP(const QString& ACEP) {
  // Needed by the inherited parser, which fills the postcode from this field.
  FCepBusca = ACEP;
  fOwner->HTTPGet(URL() + QStringLiteral("web_cep.php?auth=") + Codificar(fOwner->ChaveAcesso().trimmed()) +
                  QStringLiteral("&formato=xml&cep=") + Codificar(ACEP));
  ProcessaResposta();
}

void TVOZaWSKingHost::BuscarPorLogradouro(const QString&, const QString&, const QString&, const QString&,
                                          const QString&) {
  Erro(QStringLiteral("Busca por Logradouro não disponível no site kingHost."));
}

// ------------------------------------------------------------------ Bases4you

TVOZaWSBases4you::TVOZaWSBases4you(TVOZaCEP* AOwner) : TVOZaCEPWSClass(AOwner) {
  fpHost = QStringLiteral("http://www.bases4you.com");
  fpCaminho = QStringLiteral("/wscep.php");
  // The setting belongs to the shared owner and not to this object, so it stays in force after the
  // service is changed, until something sets it again.
  fOwner->SetParseText(true);
}

void TVOZaWSBases4you::BuscarPorCEP(const QString& ACEP) {
  FCepBusca = ACEP;
  // The access key and the postcode are escaped before they go into the envelope, so that a
  // character such as "&" or "<" in them stays text and does not break the XML.
  const QStringList envelope = {
      QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>"),
      QStringLiteral("<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" "
                     "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
                     "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                     "xmlns:tns=\"urn:cepwsdl\" xmlns:mns=\"urn:cepwsdl\" "
                     "xmlns:soap=\"http://schemas.xmlsoap.org/wsdl/soap/\" "
                     "xmlns:wsdl=\"http://schemas.xmlsoap.org/wsdl/\" "
                     "xmlns:SOAP-ENC=\"http://schemas.xmlsoap.org/soap/encoding/\">"),
      QStringLiteral("<SOAP-ENV:Body>"),
      QStringLiteral("<mns:ConsultaCEP SOAP-ENV:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\">"),
      QStringLiteral("<userkey xsi:type=\"xsd:string\">") + fOwner->ChaveAcesso().trimmed().toHtmlEscaped() +
          QStringLiteral("</userkey>"),
      QStringLiteral("<cep xsi:type=\"xsd:string\">") + ACEP.toHtmlEscaped() + QStringLiteral("</cep>"),
      QStringLiteral("</mns:ConsultaCEP>"),
      QStringLiteral("</SOAP-ENV:Body>"),
      QStringLiteral("</SOAP-ENV:Envelope>"),
  };
  try {
    // The order counts: first the reset, then the body and the header of this request, and last
    // the post that uses them.
    fOwner->Clear();
    fOwner->Document() = (envelope.join(kCRLF) + kCRLF).toUtf8();
    fOwner->Headers().append(QStringLiteral("SoapAction: \"urn:cepwsdl#ConsultaCEP\""));
    fOwner->HTTPPost(URL());
    ProcessaResposta();
  } catch (const std::exception& e) {
    // Errors of the HTTP call and of the parsing both arrive here and leave as one
    // EVOZaCEPException that names the service, with the original text on its second line.
    Erro(QStringLiteral("Ocorreu o seguinte erro ao consumir o webService base4you:") + kCRLF + QStringLiteral("  - ") +
         MensagemDe(e));
  }
}

// The service answers the address fields as elements of the SOAP answer,
// each with its type attribute.
void TVOZaWSBases4you::ProcessaResposta() {
  fOwner->Enderecos().Clear();
  const QString xml = SemQuebras(fOwner->RespHTTP());
  const auto campo = [&](const char* nome) { return LerTagXML(xml, QString::fromLatin1(nome), false, true).trimmed(); };
  const QString logradouro = campo("logradouro");
  const QString cidade = campo("cidade");
  // Either value is enough, so an answer with a city and no street still gives an address. With
  // both empty the postcode counts as not found and the list stays empty.
  if (!logradouro.isEmpty() || !cidade.isEmpty()) {
    TVOZaCEPEndereco* end = fOwner->Enderecos().New();
    const QString cep = campo("cep");
    // Uses the searched postcode when the answer does not repeat it.
    end->SetCEP(cep.isEmpty() ? FCepBusca : cep);
    end->SetTipo_Logradouro(campo("tipo_logradouro"));
    end->SetLogradouro(logradouro);
    end->SetComplemento(campo("complemento"));
    end->SetBairro(campo("bairro"));
    end->SetMunicipio(cidade);
    end->SetUF(campo("uf"));
    end->SetIBGE_Municipio(campo("ibge"));
  }
  BuscaEfetuada();
}

// ---------------------------------------------------------------- RNSolucoes

TVOZaWSRNSolucoes::TVOZaWSRNSolucoes(TVOZaCEP* AOwner) : TVOZaCEPWSClass(AOwner) {
  fpHost = QStringLiteral("http://www.rnsolucoes.com.br");
  // The path already opens the query string, which is why the searches below join their parameters
  // with "&" from the first one on.
  fpCaminho = QStringLiteral("/wsRN.php?type=xml");
  fOwner->SetParseText(false);
}

// Common end of both searches: the parameters travel in the URL, and errors from the request or
// from the parsing are raised again under the name of the service.
void TVOZaWSRNSolucoes::Enviar(const QString& url) {
  try {
    fOwner->Clear();
    fOwner->HTTPPost(url);
    ProcessaResposta();
  } catch (const std::exception& e) {
    Erro(QStringLiteral("Ocorreu o seguinte erro ao consumir o webService RNSolucoes:") + kCRLF +
         QStringLiteral("  - ") + MensagemDe(e));
  }
}

void TVOZaWSRNSolucoes::BuscarPorCEP(const QString& ACEP) {
  Enviar(URL() + QStringLiteral("&userkey=") + Codificar(fOwner->ChaveAcesso().trimmed()) +
         QStringLiteral("&method=RetornaInfoCEP&orig=VOZA&cep=") + Codificar(ACEP));
}

void TVOZaWSRNSolucoes::BuscarPorLogradouro(const QString& ACidade, const QString&, const QString& ALogradouro,
                                            const QString& AUF, const QString&) {
  Enviar(URL() + QStringLiteral("&userkey=") + Codificar(fOwner->ChaveAcesso().trimmed()) +
         QStringLiteral("&method=RetornaInfoEndereco&orig=VOZA&uf=") + Codificar(AUF) + QStringLiteral("&cidade=") +
         Codificar(ACidade) + QStringLiteral("&endereco=") + Codificar(ALogradouro));
}

void TVOZaWSRNSolucoes::ProcessaResposta() {
  // The null pointer tells LerRegistros that there is no IBGE tag to read, so that field is not
  // set. A malformed record raised there passes through the handler in Enviar and gets its prefix,
  // with the list already emptied.
  LerRegistros(fOwner->Enderecos(), fOwner->RespHTTP(), QStringLiteral("dados"), QStringLiteral("dado"),
               {"endereco", "cidade", nullptr});
  BuscaEfetuada();
}

// ----------------------------------------------------------------------- ByJG

TVOZaWSByJG::TVOZaWSByJG(TVOZaCEP* AOwner) : TVOZaCEPWSClass(AOwner) {
  fpHost = QStringLiteral("http://www.byjg.com.br");
  fpCaminho = QStringLiteral("/site/webservice.php/ws/cep");
}

void TVOZaWSByJG::BuscarPorCEP(const QString& ACEP) {
  ExigirUsuarioSenha();
  FCepBusca = ACEP;
  // Tells ProcessaResposta which layout to expect: 1 for the single address of a postcode search,
  // 2 for the counted list of a street search.
  FTipoBusca = 1;
  fOwner->HTTPGet(URL() + QStringLiteral("?httpmethod=obterlogradouroauth&cep=") + Codificar(ACEP) +
                  QStringLiteral("&usuario=") + TVOZaHTTP::AjustaParam(fOwner->Usuario()) + QStringLiteral("&senha=") +
                  TVOZaHTTP::AjustaParam(fOwner->Senha()));
  ProcessaResposta();
}

void TVOZaWSByJG::BuscarPorLogradouro(const QString& ACidade, const QString& ATipo_Logradouro,
                                      const QString& ALogradouro, const QString& AUF, const QString&) {
  ExigirUsuarioSenha();
  const QString cidade = TVOZaHTTP::AjustaParam(ACidade);
  // Type and street are sent as one text, "Rua" and "Direita" as "Rua Direita". With an empty
  // type, the trimming in AjustaParam removes the leading space.
  const QString logradouro = TVOZaHTTP::AjustaParam(ATipo_Logradouro + QLatin1Char(' ') + ALogradouro);
  const QString uf = TVOZaHTTP::AjustaParam(AUF);
  if (cidade.isEmpty() || logradouro.isEmpty() || uf.isEmpty())
    Erro(QStringLiteral("UF, Cidade e Logradouro devem ser informados"));
  FTipoBusca = 2;
  fOwner->HTTPGet(URL() + QStringLiteral("?httpmethod=obterCEPAuth&logradouro=") + logradouro +
                  QStringLiteral("&localidade=") + cidade + QStringLiteral("&UF=") + uf + QStringLiteral("&usuario=") +
                  TVOZaHTTP::AjustaParam(fOwner->Usuario()) + QStringLiteral("&senha=") +
                  TVOZaHTTP::AjustaParam(fOwner->Senha()));
  ProcessaResposta();
}

void TVOZaWSByJG::ProcessaResposta() {
  fOwner->Enderecos().Clear();
  const QStringList pedacos = ExtrairPedacos(fOwner->RespHTTP(), QStringLiteral("|\r\n"));
  if (FTipoBusca == 1) {
    // In a postcode search this piece holds either the address or a message. A missing piece reads
    // as an empty text, so the size is tested separately below.
    const QString resultado = pedacos.value(1);
    // Not found is recognised by the message text itself, built with the searched postcode and
    // compared without regard to case. Such an answer gives an empty list and no exception.
    const bool naoEncontrado =
        resultado.compare(QStringLiteral("Cep ") + FCepBusca + QStringLiteral(" não encontrado"), Qt::CaseInsensitive) ==
            0 ||
        resultado.compare(QStringLiteral("CEP não está no formato 00000-000 ou 00000000"), Qt::CaseInsensitive) == 0;
    if (pedacos.size() > 1 && !naoEncontrado) {
      // Removing the quotes changes the string in place, hence the copy of the constant. "'Rua
      // Direita - lado par, Centro, Itu, SP, 123'" then splits into street text, district, city,
      // state and IBGE code, in that order; a missing part reads as empty.
      const QStringList partes = QString(resultado).remove(QLatin1Char('\'')).split(QLatin1Char(','));
      TVOZaCEPEndereco* end = fOwner->Enderecos().New();
      end->SetCEP(FCepBusca);
      LerLogradouroByJG(partes.value(0), *end);
      end->SetBairro(partes.value(1).trimmed());
      end->SetMunicipio(partes.value(2).trimmed());
      end->SetUF(partes.value(3).trimmed());
      end->SetIBGE_Municipio(partes.value(4).trimmed());
    }
  } else if (pedacos.size() > 2 &&
             pedacos.value(2).compare(QStringLiteral("Logradouro não encontrado"), Qt::CaseInsensitive) != 0) {
    // The number of records comes first and the records follow from index 2. A count that is not a
    // number converts to 0 and the loop does not run.
    const int n = pedacos.value(1).trimmed().toInt();
    // Both limits are needed, since the count may exceed what arrived: with a count of 3 and four
    // pieces, only the pieces at 2 and 3 are read.
    for (int i = 0; i < n && 2 + i < pedacos.size(); ++i) {
      const QStringList campos = pedacos[2 + i].split(QLatin1Char(','));
      // A postcode of all zeros ends the list, and whatever follows it is not read.
      if (campos.value(0).trimmed() == QLatin1String("00000000")) break;
      TVOZaCEPEndereco* end = fOwner->Enderecos().New();
      end->SetCEP(campos.value(0).trimmed());
      LerLogradouroByJG(campos.value(1), *end);
      end->SetBairro(campos.value(2).trimmed());
      end->SetMunicipio(campos.value(3).trimmed());
      end->SetUF(campos.value(4).trimmed());
      end->SetIBGE_Municipio(campos.value(5).trimmed());
    }
  }
  BuscaEfetuada();
}

// -------------------------------------------------------------- CorreiosSIGEP

TVOZaWSCorreiosSIGEP::TVOZaWSCorreiosSIGEP(TVOZaCEP* AOwner)
    : TVOZaCEPWSClass(AOwner), fVOZaIBGE(std::make_unique<TVOZaIBGE>()) {
  fpHost = QStringLiteral("https://apps.correios.com.br");
  fpCaminho = QStringLiteral("/SigepMasterJPA/AtendeClienteService/AtendeCliente?wsdl");
  fOwner->SetParseText(false);
}

// Defined here, where the header of TVOZaIBGE is included, because destroying the unique_ptr
// member needs the complete type.
TVOZaWSCorreiosSIGEP::~TVOZaWSCorreiosSIGEP() = default;

void TVOZaWSCorreiosSIGEP::BuscarPorCEP(const QString& ACEP) {
  const QStringList envelope = {
      QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>"),
      QStringLiteral("<soapenv:Envelope xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\" "
                     "xmlns:cli=\"http://cliente.bean.master.sigep.bsb.correios.com.br/\">"),
      QStringLiteral("  <soapenv:Header/> <soapenv:Body> <cli:consultaCEP> <cep>") + ACEP.toHtmlEscaped() +
          QStringLiteral("</cep>"),
      QStringLiteral(" </cli:consultaCEP>"),
      QStringLiteral(" </soapenv:Body>"),
      QStringLiteral(" </soapenv:Envelope>"),
  };
  try {
    fOwner->Clear();
    fOwner->Document() = (envelope.join(kCRLF) + kCRLF).toUtf8();
    fOwner->HTTPPost(URL());
    ProcessaResposta();
  } catch (const std::exception& e) {
    // A postcode that the service does not know reaches this handler as a failure. It is raised
    // again with the bare fixed text and no prefix, so that a caller can tell it from other
    // errors.
    const QString mensagem = MensagemDe(e);
    const QString naoEncontrado = QStringLiteral("CEP NAO ENCONTRADO");
    // The long answer of the error is cut in lines, so the answer itself is looked at too.
    if (mensagem.contains(naoEncontrado) || SemQuebras(fOwner->RespHTTP()).contains(naoEncontrado))
      Erro(naoEncontrado);
    Erro(QStringLiteral("Ocorreu o seguinte erro ao consumir o WebService dos correios:") + kCRLF +
         QStringLiteral("  - ") + mensagem);
  }
}

void TVOZaWSCorreiosSIGEP::ProcessaResposta() {
  fOwner->Enderecos().Clear();
  const QString xml = SemQuebras(fOwner->RespHTTP());
  if (TemTag(xml, QStringLiteral("cep"))) {
    TVOZaCEPEndereco* end = fOwner->Enderecos().New();
    end->SetCEP(Tag(xml, QStringLiteral("cep")));
    end->SetLogradouro(Tag(xml, QStringLiteral("end")));
    // The service splits the complement over two tags. They are joined by a space only when both
    // have text, so "lado par" and "fundos" give "lado par fundos" and a single one stays as it
    // is.
    QString complemento = Tag(xml, QStringLiteral("complemento")).trimmed();
    const QString complemento2 = Tag(xml, QStringLiteral("complemento2")).trimmed();
    if (!complemento2.isEmpty())
      complemento = complemento.isEmpty() ? complemento2 : complemento + QLatin1Char(' ') + complemento2;
    end->SetComplemento(complemento);
    end->SetBairro(Tag(xml, QStringLiteral("bairro")));
    end->SetMunicipio(Tag(xml, QStringLiteral("cidade")));
    end->SetUF(Tag(xml, QStringLiteral("uf")));
    // The IBGE code is not taken from this answer but found by a second search on the city name,
    // which the owner can switch off and which makes no sense without a city.
    if (!end->Municipio().isEmpty() && fOwner->PesquisarIBGE()) {
      // The lookup has connection settings of its own, so the owner's proxy is copied each time
      // and a change made between two searches takes effect.
      fVOZaIBGE->SetProxyHost(fOwner->ProxyHost());
      fVOZaIBGE->SetProxyPort(fOwner->ProxyPort());
      fVOZaIBGE->SetProxyUser(fOwner->ProxyUser());
      fVOZaIBGE->SetProxyPass(fOwner->ProxyPass());
      // The last lookup is reused only for the same city in the same state:
      // names repeat across states.
      const QString chave = end->Municipio() + QLatin1Char('|') + end->UF().toUpper();
      if (chave != fUltimaCidade) {
        // The old result is dropped before the new lookup and the key is stored only after it. If
        // the lookup throws, the key stays empty, matches no city and the next search tries again.
        // A lookup that finds nothing does store the key, so the empty code is reused and the same
        // city is not searched again.
        fUltimaCidade.clear();
        fUltimoCodigo.clear();
        // When several cities match, the code of the first one is taken.
        if (fVOZaIBGE->BuscarPorNome(end->Municipio(), end->UF(), true) > 0)
          fUltimoCodigo = QString::number(fVOZaIBGE->Cidades().Items(0)->CodMunicipio());
        fUltimaCidade = chave;
      }
      end->SetIBGE_Municipio(fUltimoCodigo);
    }
  }
  BuscaEfetuada();
}

// ------------------------------------------------------------------- DevMedia

TVOZaWSDevMedia::TVOZaWSDevMedia(TVOZaCEP* AOwner) : TVOZaCEPWSClass(AOwner) {
  fpHost = QStringLiteral("http://www.devmedia.com.br");
  fpCaminho = QStringLiteral("/api/cep/service/");
}

void TVOZaWSDevMedia::BuscarPorCEP(const QString& ACEP) {
  ExigirChaveAcesso();
  // The address takes its postcode from this field, since the parser reads none from the answer.
  FCepBusca = ACEP;
  fOwner->HTTPGet(URL() + QStringLiteral("?cep=") + Codificar(ACEP) + QStringLiteral("&chave=") +
                  Codificar(fOwner->ChaveAcesso().trimmed()) + QStringLiteral("&formato=xml"));
  ProcessaResposta();
}

void TVOZaWSDevMedia::BuscarPorLogradouro(const QString&, const QString&, const QString&, const QString&,
                                          const QString&) {
  Erro(QStringLiteral("Busca por Logradouro não disponível no site DevMedia."));
}

void TVOZaWSDevMedia::ProcessaResposta() {
  fOwner->Enderecos().Clear();
  const QString xml = fOwner->RespHTTP();
  const QString resultado = Tag(xml, QStringLiteral("resultado_txt"));
  // Unlike the services that leave the list empty, any result other than "sucesso" raises an
  // exception here, not found included. The service's own text passes through the owner's Mascarar
  // before it becomes the message; without such a text a fixed one is used.
  if (resultado.trimmed() != QLatin1String("sucesso"))
    Erro(resultado.trimmed().isEmpty() ? QStringLiteral("Resposta inválida do WebService DevMedia.")
                                       : fOwner->Mascarar(resultado));
  TVOZaCEPEndereco* end = fOwner->Enderecos().New();
  end->SetCEP(FCepBusca);
  end->SetTipo_Logradouro(Tag(xml, QStringLiteral("tipo_logradouro")));
  end->SetLogradouro(Tag(xml, QStringLiteral("logradouro")));
  end->SetComplemento(Tag(xml, QStringLiteral("complemento")));
  end->SetBairro(Tag(xml, QStringLiteral("bairro")));
  end->SetMunicipio(Tag(xml, QStringLiteral("cidade")));
  end->SetUF(Tag(xml, QStringLiteral("uf")));
  end->SetIBGE_Municipio(Tag(xml, QStringLiteral("codigomunicipio")));
  BuscaEfetuada();
}

// --------------------------------------------------------------------- ViaCep

TVOZaWSViaCEP::TVOZaWSViaCEP(TVOZaCEP* AOwner) : TVOZaCEPWSClass(AOwner) {
  fpHost = QStringLiteral("http://viacep.com.br");
  fpCaminho = QStringLiteral("/ws/");
  fOwner->SetParseText(true);
}

void TVOZaWSViaCEP::BuscarPorCEP(const QString& ACEP) {
  if (ACEP.isEmpty()) Erro(QStringLiteral("CEP deve ser informado"));
  fOwner->HTTPGet(URL() + Codificar(ACEP) + QStringLiteral("/xml"));
  ProcessaResposta();
}

void TVOZaWSViaCEP::BuscarPorLogradouro(const QString& ACidade, const QString&, const QString& ALogradouro,
                                        const QString& AUF, const QString&) {
  // State, city and street become consecutive segments of the path, where an empty one would shift
  // the meaning of the others. That is why all three are required.
  if (ACidade.trimmed().isEmpty()) Erro(QStringLiteral("Munícipio deve ser informado."));
  if (ALogradouro.trimmed().isEmpty()) Erro(QStringLiteral("Logradouro deve ser informado."));
  if (AUF.trimmed().isEmpty()) Erro(QStringLiteral("UF deve ser informado."));
  // Accents are removed before the encoding, so "São Paulo" is sent as "Sao Paulo" with its space
  // encoded.
  fOwner->HTTPGet(URL() + TVOZaHTTP::AjustaParam(RemoverAcentos(AUF)) + QLatin1Char('/') +
                  TVOZaHTTP::AjustaParam(RemoverAcentos(ACidade)) + QLatin1Char('/') +
                  TVOZaHTTP::AjustaParam(RemoverAcentos(ALogradouro)) + QStringLiteral("/xml"));
  ProcessaResposta();
}

void TVOZaWSViaCEP::ProcessaResposta() {
  // Serves both searches: an answer with a single address and no list around it is read as one
  // record, and an answer without a cep tag leaves the list empty.
  LerRegistros(fOwner->Enderecos(), fOwner->RespHTTP(), QStringLiteral("enderecos"), QStringLiteral("endereco"),
               {"logradouro", "localidade", "ibge"});
  BuscaEfetuada();
}

// ------------------------------------------------------------------ CepAberto

TVOZaWSCEPAberto::TVOZaWSCEPAberto(TVOZaCEP* AOwner) : TVOZaCEPWSClass(AOwner) {
  // The access key travels in a header: over TLS only.
  fpHost = QStringLiteral("https://www.cepaberto.com");
  fpCaminho = QStringLiteral("/api/v3/");
  fOwner->SetParseText(false);
}

// Makes the same test as ExigirChaveAcesso, but with a message that tells the user where to get
// the key.
void TVOZaWSCEPAberto::ExigirChave() const {
  if (fOwner->ChaveAcesso().trimmed().isEmpty())
    Erro(QStringLiteral("O WebService CepAberto necessita de uma Chave de Acesso.") + QLatin1Char('\r') +
         QStringLiteral("Acesse o site, crie uma conta e pegue sua Chave de Acesso em APIKey!"));
}

// The header carries the key, so it is added after the reset and before the request. Errors are
// not wrapped here: an exception from the HTTP call reaches the caller as it was raised.
void TVOZaWSCEPAberto::Enviar(const QString& url) {
  fOwner->Clear();
  fOwner->Headers().append(QStringLiteral("Authorization: Token token=\"") + fOwner->ChaveAcesso() +
                           QLatin1Char('"'));
  fOwner->HTTPMethod(QStringLiteral("GET"), url);
  ProcessaResposta();
}

void TVOZaWSCEPAberto::BuscarPorCEP(const QString& ACEP) {
  if (ACEP.isEmpty()) Erro(QStringLiteral("CEP deve ser informado"));
  ExigirChave();
  Enviar(URL() + QStringLiteral("cep?cep=") + Codificar(ACEP));
}

void TVOZaWSCEPAberto::BuscarPorLogradouro(const QString& ACidade, const QString&, const QString& ALogradouro,
                                           const QString& AUF, const QString& ABairro) {
  ExigirChave();
  if (AUF.trimmed().isEmpty()) Erro(QStringLiteral("UF deve ser informado."));
  if (ACidade.trimmed().isEmpty()) Erro(QStringLiteral("Munícipio deve ser informado."));
  // State and city are always sent. District and street are added only when they hold more than
  // blanks, so a search by city alone is possible.
  QString query = QStringLiteral("estado=") + TVOZaHTTP::AjustaParam(AUF) + QStringLiteral("&cidade=") +
                  TVOZaHTTP::AjustaParam(ACidade);
  if (!ABairro.trimmed().isEmpty()) query += QStringLiteral("&bairro=") + TVOZaHTTP::AjustaParam(ABairro);
  if (!ALogradouro.trimmed().isEmpty()) query += QStringLiteral("&logradouro=") + TVOZaHTTP::AjustaParam(ALogradouro);
  Enviar(URL() + QStringLiteral("address?") + query);
}

void TVOZaWSCEPAberto::ProcessaResposta() {
  fOwner->Enderecos().Clear();
  // A blank answer is trimmed to nothing and means that no address was found. Anything else must
  // be a JSON object, and an array or broken JSON raises an error.
  const QString texto = SemQuebras(TrocarRaizCep(fOwner->RespHTTP())).trimmed();
  if (!texto.isEmpty()) {
    QJsonParseError erro{};
    const QJsonDocument doc = QJsonDocument::fromJson(texto.toUtf8(), &erro);
    if (erro.error != QJsonParseError::NoError || !doc.isObject())
      Erro(QStringLiteral("Resposta inválida do WebService CepAberto: o conteúdo recebido não é JSON."));
    const QJsonObject o = doc.object();
    // An object without a postcode, such as "{}", is a valid answer with no match. The service
    // gives one object, so this search adds at most one address.
    if (!LerCampoJSon(o, QStringLiteral("cep")).isEmpty()) {
      TVOZaCEPEndereco* end = fOwner->Enderecos().New();
      end->SetCEP(LerCampoJSon(o, QStringLiteral("cep")));
      end->SetLogradouro(LerCampoJSon(o, QStringLiteral("logradouro")));
      end->SetComplemento(LerCampoJSon(o, QStringLiteral("complemento")));
      end->SetBairro(LerCampoJSon(o, QStringLiteral("bairro")));
      // City and state are nested objects in the answer, so their fields are read by path.
      end->SetMunicipio(LerCampoJSon(o, QStringLiteral("cidade->nome")));
      end->SetUF(LerCampoJSon(o, QStringLiteral("estado->sigla")));
      end->SetIBGE_Municipio(LerCampoJSon(o, QStringLiteral("cidade->ibge")));
      end->SetAltitude(LerCampoJSon(o, QStringLiteral("altitude")));
      end->SetLatitude(LerCampoJSon(o, QStringLiteral("latitude")));
      end->SetLongitude(LerCampoJSon(o, QStringLiteral("longitude")));
    }
  }
  BuscaEfetuada();
}

// ---------------------------------------------------------------------- WSCep

TVOZaWSWSCEP::TVOZaWSWSCEP(TVOZaCEP* AOwner) : TVOZaCEPWSClass(AOwner) {
  fpHost = QStringLiteral("http://api.wscep.com");
  // The two placeholders are filled by BuscarPorCEP, the first with the access key and the second
  // with the postcode. Their order in the path therefore matters.
  fpCaminho = QStringLiteral("/cep?key=%s&val=%s");
  fOwner->SetParseText(false);
}

void TVOZaWSWSCEP::BuscarPorCEP(const QString& ACEP) {
  if (ACEP.isEmpty()) Erro(QStringLiteral("CEP deve ser informado"));
  if (fOwner->ChaveAcesso().trimmed().isEmpty())
    Erro(QStringLiteral("O WebService WSCep necessita de uma Chave de Acesso.") + QLatin1Char('\r') +
         QStringLiteral("Acesse o site, crie uma conta e pegue sua Chave de Acesso!"));
  QString url = URL();
  const qsizetype primeiro = url.indexOf(QStringLiteral("%s"));
  url.replace(primeiro, 2, Codificar(fOwner->ChaveAcesso()));
  // The search starts where the key was just inserted. Encoding turns a percent sign into "%25",
  // so the key cannot contain "%s" and the next match is the placeholder of the postcode.
  url.replace(url.indexOf(QStringLiteral("%s"), primeiro), 2, Codificar(ACEP));
  fOwner->Clear();
  fOwner->HTTPMethod(QStringLiteral("GET"), url);
  ProcessaResposta();
}

void TVOZaWSWSCEP::ProcessaResposta() {
  fOwner->Enderecos().Clear();
  // The root is renamed while the line breaks are still there; in the other order its pattern
  // would not match and the lookup of cep would meet the root element.
  const QString xml = SemQuebras(TrocarRaizCep(fOwner->RespHTTP()));
  if (!Tag(xml, QStringLiteral("cep")).isEmpty()) {
    TVOZaCEPEndereco* end = fOwner->Enderecos().New();
    end->SetCEP(Tag(xml, QStringLiteral("cep")));
    end->SetLogradouro(Tag(xml, QStringLiteral("logradouro")));
    end->SetBairro(Tag(xml, QStringLiteral("bairro")));
    end->SetMunicipio(Tag(xml, QStringLiteral("cidade")));
    end->SetUF(Tag(xml, QStringLiteral("uf")));
    end->SetIBGE_Municipio(Tag(xml, QStringLiteral("cod_ibge_municipio")));
    end->SetAltitude(Tag(xml, QStringLiteral("alt")));
    end->SetLatitude(Tag(xml, QStringLiteral("lat")));
    end->SetLongitude(Tag(xml, QStringLiteral("lng")));
  }
  BuscaEfetuada();
}

// ------------------------------------------------------------------- TVOZaCEP

TVOZaCEP::TVOZaCEP(QObject* AOwner) : TVOZaHTTP(AOwner), fVOZaCEPWS(std::make_unique<TVOZaCEPWSClass>(this)) {}

TVOZaCEP::~TVOZaCEP() = default;

// Choosing the current service again keeps its object and state. Otherwise the old object is
// destroyed, which ends pointers to it, and the constructor of the new one may change the owner's
// ParseText.
void TVOZaCEP::SetWebService(TVOZaCEPWebService AValue) {
  if (AValue == fWebService) return;
  fVOZaCEPWS.reset();
  switch (AValue) {
    case wsBuscarCep: fVOZaCEPWS = std::make_unique<TVOZaWSBuscarCEP>(this); break;
    case wsCepLivre: fVOZaCEPWS = std::make_unique<TVOZaWSCEPLivre>(this); break;
    case wsRepublicaVirtual: fVOZaCEPWS = std::make_unique<TVOZaWSRepublicaVirtual>(this); break;
    case wsBases4you: fVOZaCEPWS = std::make_unique<TVOZaWSBases4you>(this); break;
    case wsRNSolucoes: fVOZaCEPWS = std::make_unique<TVOZaWSRNSolucoes>(this); break;
    case wsKingHost: fVOZaCEPWS = std::make_unique<TVOZaWSKingHost>(this); break;
    case wsByJG: fVOZaCEPWS = std::make_unique<TVOZaWSByJG>(this); break;
    // Both values lead to the same class; they differ only in the value that is stored.
    case wsCorreios:
    case wsCorreiosSIGEP: fVOZaCEPWS = std::make_unique<TVOZaWSCorreiosSIGEP>(this); break;
    case wsDevMedia: fVOZaCEPWS = std::make_unique<TVOZaWSDevMedia>(this); break;
    case wsViaCep: fVOZaCEPWS = std::make_unique<TVOZaWSViaCEP>(this); break;
    case wsCepAberto: fVOZaCEPWS = std::make_unique<TVOZaWSCEPAberto>(this); break;
    case wsWSCep: fVOZaCEPWS = std::make_unique<TVOZaWSWSCEP>(this); break;
    // Any other value gets the base object, so the searches can use the pointer without a null
    // test and answer with a "not implemented" error.
    default: fVOZaCEPWS = std::make_unique<TVOZaCEPWSClass>(this); break;
  }
  fWebService = AValue;
}

int TVOZaCEP::BuscarPorCEP(const QString& ACEP) {
  // Emptied before the check, so a search that fails does not leave the addresses of an earlier
  // one behind.
  fEnderecos.Clear();
  // Services receive digits only: "01.001-000" becomes "01001000". A text without digits is
  // refused, but the number of digits is not checked here.
  const QString cep = SomenteNumeros(ACEP).trimmed();
  if (cep.isEmpty()) Erro(QStringLiteral("CEP deve ser informado"));
  fVOZaCEPWS->BuscarPorCEP(cep);
  // The service has written its addresses into this same list, so the count is the result of the
  // search, with 0 for no match.
  return fEnderecos.Count();
}

int TVOZaCEP::BuscarPorLogradouro(const QString& ACidade, const QString& ATipo_Logradouro, const QString& ALogradouro,
                                  const QString& AUF, const QString& ABairro) {
  fEnderecos.Clear();
  // The values are passed on untouched, because each service has its own rules on which of them it
  // needs and checks them itself.
  fVOZaCEPWS->BuscarPorLogradouro(ACidade, ATipo_Logradouro, ALogradouro, AUF, ABairro);
  return fEnderecos.Count();
}

// Extends the base class's list of secret texts with the credentials of this class. A new
// credential field has to be added here as well to be counted among them.
QStringList TVOZaCEP::TextosSigilosos() const {
  return TVOZaHTTP::TextosSigilosos() + QStringList{fChaveAcesso, fUsuario, fSenha};
}
