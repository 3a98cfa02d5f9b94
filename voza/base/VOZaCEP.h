/*
 * Lets a program find addresses by CEP or by street while the web service behind the search can be
 * swapped. TVOZaCEP owns one service object, seen through the base TVOZaCEPWSClass, and that
 * object points back at its owner for the HTTP client, the access data and the result list. A
 * service is therefore usable only while its component lives. The access data and Servidor are
 * kept in the component, so they outlast a change of WebService. Set the service and its access
 * data first, then search, then read Enderecos.
 */
#pragma once
// TVOZaCEP: postal codes (CEP) and street addresses looked up through one of
// several public postal-code web services, chosen by WebService.  A small class
// per service builds its request, sends it through the component's HTTP client
// and turns the answer into the list of addresses Enderecos.

#include "voza/base/VOZaHTTP.h"

#include <QtCore/QString>

#include <functional>
#include <memory>
#include <vector>

TARV_DECLARE_EXCEPTION(EVOZaCEPException, Exception)

class TVOZaCEP;
class TVOZaIBGE;

// wsNenhum is the starting value; with it a search ends in the base class's "not implemented"
// error. The values count up from 0 to 13 (wsWSCep), so an entry inserted in the middle renumbers
// those after it. wsCorreios and wsCorreiosSIGEP both give the class TVOZaWSCorreiosSIGEP.
enum TVOZaCEPWebService : int {
  wsNenhum,
  wsBuscarCep,
  wsCepLivre,
  wsRepublicaVirtual,
  wsBases4you,
  wsRNSolucoes,
  wsKingHost,
  wsByJG,
  wsCorreios,
  wsDevMedia,
  wsViaCep,
  wsCorreiosSIGEP,
  wsCepAberto,
  wsWSCep
};

// One address; every field is text, empty when the service does not give it.
class TVOZaCEPEndereco {
 public:
  // The text is not brought to one form: depending on the service it reads "01001000" or
  // "01001-000", so take the digits before comparing.
  const QString& CEP() const { return fCEP; }
  void SetCEP(const QString& v) { fCEP = v; }
  // Services differ here: one answers "Praça" and "da Sé" apart, another puts "Praça da Sé" in
  // Logradouro and leaves this empty.
  const QString& Tipo_Logradouro() const { return fTipo_Logradouro; }
  void SetTipo_Logradouro(const QString& v) { fTipo_Logradouro = v; }
  const QString& Logradouro() const { return fLogradouro; }
  void SetLogradouro(const QString& v) { fLogradouro = v; }
  const QString& Complemento() const { return fComplemento; }
  void SetComplemento(const QString& v) { fComplemento = v; }
  const QString& Bairro() const { return fBairro; }
  void SetBairro(const QString& v) { fBairro = v; }
  const QString& Municipio() const { return fMunicipio; }
  void SetMunicipio(const QString& v) { fMunicipio = v; }
  const QString& UF() const { return fUF; }
  void SetUF(const QString& v) { fUF = v; }
  const QString& IBGE_Municipio() const { return fCodigoIBGE; }
  void SetIBGE_Municipio(const QString& v) { fCodigoIBGE = v; }
  // The first two digits of the city code are the state: "3550308" gives "35". An empty code gives
  // an empty text.
  QString IBGE_UF() const { return fCodigoIBGE.left(2); }
  const QString& Altitude() const { return fAltitude; }
  void SetAltitude(const QString& v) { fAltitude = v; }
  const QString& Latitude() const { return fLatitude; }
  void SetLatitude(const QString& v) { fLatitude = v; }
  const QString& Longitude() const { return fLongitude; }
  void SetLongitude(const QString& v) { fLongitude = v; }

 private:
  QString fCEP, fTipo_Logradouro, fLogradouro, fComplemento, fBairro, fMunicipio, fUF, fCodigoIBGE;
  QString fAltitude, fLatitude, fLongitude;
};

// The found addresses, owned by the list.
class TVOZaCEPEnderecos {
 public:
  int Count() const { return static_cast<int>(fItems.size()); }
  // Destroys the addresses, so pointers taken earlier from New or Objects dangle afterwards.
  void Clear() { fItems.clear(); }
  TVOZaCEPEndereco* New();
  // Takes ownership; the caller's unique_ptr is empty after the move.
  int Add(std::unique_ptr<TVOZaCEPEndereco> AEndereco);
  // The range is checked by at(): an index past the end throws std::out_of_range, and so does a
  // negative one, because -1 becomes the largest size_t. The list keeps ownership of what is
  // returned.
  TVOZaCEPEndereco* Objects(int Index) const { return fItems.at(static_cast<std::size_t>(Index)).get(); }
  void SetObjects(int Index, std::unique_ptr<TVOZaCEPEndereco> AEndereco);

 private:
  // Holding pointers keeps an address in place when the vector grows, so a pointer from New stays
  // good while further addresses are added.
  std::vector<std::unique_ptr<TVOZaCEPEndereco>> fItems;
};

// The base of the service classes: every search raises "not implemented".
class TVOZaCEPWSClass {
 public:
  explicit TVOZaCEPWSClass(TVOZaCEP* AOwner);
  // Must be virtual, since the component destroys its service through a pointer to this base.
  virtual ~TVOZaCEPWSClass();
  TVOZaCEPWSClass(const TVOZaCEPWSClass&) = delete;
  TVOZaCEPWSClass& operator=(const TVOZaCEPWSClass&) = delete;

  // This text goes into the "not implemented" message, so a subclass without its own override
  // would be reported under the base name.
  virtual QString ClassName() const { return QStringLiteral("TVOZaCEPWSClass"); }
  virtual void BuscarPorCEP(const QString& ACEP);
  virtual void BuscarPorLogradouro(const QString& ACidade, const QString& ATipo_Logradouro,
                                   const QString& ALogradouro, const QString& AUF, const QString& ABairro);

  // The base address: the owner's Servidor, when set, in place of the
  // service's own scheme and host.
  QString URL() const;

 protected:
  [[noreturn]] void ErroNaoImplementado(const QString& AMetodo) const;
  void ExigirChaveAcesso() const;
  void ExigirUsuarioSenha() const;
  void BuscaEfetuada();

  // Not owned: the component holds this object, so the pointer stays valid for the object's life.
  TVOZaCEP* fOwner;
  QString fpHost;     // scheme and host of the service
  QString fpCaminho;  // path (and query) of the base address
};

// Both searches ask for formato=string, which lets a single ProcessaResposta read either answer.
class TVOZaWSBuscarCEP : public TVOZaCEPWSClass {
 public:
  explicit TVOZaWSBuscarCEP(TVOZaCEP* AOwner);
  QString ClassName() const override { return QStringLiteral("TVOZaWSBuscarCEP"); }
  void BuscarPorCEP(const QString& ACEP) override;
  void BuscarPorLogradouro(const QString& ACidade, const QString& ATipo_Logradouro, const QString& ALogradouro,
                           const QString& AUF, const QString& ABairro) override;

 private:
  void ProcessaResposta();
};

// The CEP goes into the path with its hyphen put back ("01001000" becomes "01001-000"), and the
// access key is part of the path too.
class TVOZaWSCEPLivre : public TVOZaCEPWSClass {
 public:
  explicit TVOZaWSCEPLivre(TVOZaCEP* AOwner);
  QString ClassName() const override { return QStringLiteral("TVOZaWSCEPLivre"); }
  void BuscarPorCEP(const QString& ACEP) override;
  void BuscarPorLogradouro(const QString& ACidade, const QString& ATipo_Logradouro, const QString& ALogradouro,
                           const QString& AUF, const QString& ABairro) override;

 private:
  void ProcessaResposta();
};

// The street search is overridden just to refuse with a message of its own. The reader and
// FCepBusca are protected because TVOZaWSKingHost reuses them; the reader is not virtual, so
// redefining it there would not change what this class calls.
class TVOZaWSRepublicaVirtual : public TVOZaCEPWSClass {
 public:
  explicit TVOZaWSRepublicaVirtual(TVOZaCEP* AOwner);
  QString ClassName() const override { return QStringLiteral("TVOZaWSRepublicaVirtual"); }
  void BuscarPorCEP(const QString& ACEP) override;
  void BuscarPorLogradouro(const QString& ACidade, const QString& ATipo_Logradouro, const QString& ALogradouro,
                           const QString& AUF, const QString& ABairro) override;

 protected:
  void ProcessaResposta();
  QString FCepBusca;
};

// Has no street search, so that call falls through to the base and raises.
class TVOZaWSBases4you : public TVOZaCEPWSClass {
 public:
  explicit TVOZaWSBases4you(TVOZaCEP* AOwner);
  QString ClassName() const override { return QStringLiteral("TVOZaWSBases4you"); }
  void BuscarPorCEP(const QString& ACEP) override;

 private:
  void ProcessaResposta();
  QString FCepBusca;
};

class TVOZaWSRNSolucoes : public TVOZaCEPWSClass {
 public:
  explicit TVOZaWSRNSolucoes(TVOZaCEP* AOwner);
  QString ClassName() const override { return QStringLiteral("TVOZaWSRNSolucoes"); }
  void BuscarPorCEP(const QString& ACEP) override;
  void BuscarPorLogradouro(const QString& ACidade, const QString& ATipo_Logradouro, const QString& ALogradouro,
                           const QString& AUF, const QString& ABairro) override;

 private:
  void Enviar(const QString& url);
  void ProcessaResposta();
};

// The answer has the format of the parent's service, so only the requests and the refusal message
// are replaced.
class TVOZaWSKingHost : public TVOZaWSRepublicaVirtual {
 public:
  explicit TVOZaWSKingHost(TVOZaCEP* AOwner);
  QString ClassName() const override { return QStringLiteral("TVOZaWSKingHost"); }
  void BuscarPorCEP(const QString& ACEP) override;
  void BuscarPorLogradouro(const QString& ACidade, const QString& ATipo_Logradouro, const QString& ALogradouro,
                           const QString& AUF, const QString& ABairro) override;
};

class TVOZaWSByJG : public TVOZaCEPWSClass {
 public:
  explicit TVOZaWSByJG(TVOZaCEP* AOwner);
  QString ClassName() const override { return QStringLiteral("TVOZaWSByJG"); }
  void BuscarPorCEP(const QString& ACEP) override;
  void BuscarPorLogradouro(const QString& ACidade, const QString& ATipo_Logradouro, const QString& ALogradouro,
                           const QString& AUF, const QString& ABairro) override;

 private:
  // The two kinds of search get answers laid out differently, so FTipoBusca has to be set before
  // this runs.
  void ProcessaResposta();
  QString FCepBusca;
  int FTipoBusca = 1;  // 1 by CEP, 2 by street
};

class TVOZaWSCorreiosSIGEP : public TVOZaCEPWSClass {
 public:
  explicit TVOZaWSCorreiosSIGEP(TVOZaCEP* AOwner);
  // Declared here and defined where TVOZaIBGE is complete; an implicit destructor would try to
  // delete an incomplete type through the unique_ptr.
  ~TVOZaWSCorreiosSIGEP() override;
  QString ClassName() const override { return QStringLiteral("TVOZaWSCorreiosSIGEP"); }
  void BuscarPorCEP(const QString& ACEP) override;

  // The IBGE lookup that resolves the city code.
  TVOZaIBGE& IBGE() { return *fVOZaIBGE; }

 private:
  void ProcessaResposta();
  std::unique_ptr<TVOZaIBGE> fVOZaIBGE;
  // The state belongs to the key because city names repeat: "Bom Jesus" is 2201903 in PI and
  // 4302204 in RS. Change it together with fUltimoCodigo.
  QString fUltimaCidade;  // city and state of the last IBGE lookup
  QString fUltimoCodigo;
};

class TVOZaWSDevMedia : public TVOZaCEPWSClass {
 public:
  explicit TVOZaWSDevMedia(TVOZaCEP* AOwner);
  QString ClassName() const override { return QStringLiteral("TVOZaWSDevMedia"); }
  void BuscarPorCEP(const QString& ACEP) override;
  void BuscarPorLogradouro(const QString& ACidade, const QString& ATipo_Logradouro, const QString& ALogradouro,
                           const QString& AUF, const QString& ABairro) override;

 private:
  void ProcessaResposta();
  QString FCepBusca;
};

// The street search builds its path from state, city and street with the accents removed, as in
// "SP/Sao%20Paulo/Praca%20da%20Se".
class TVOZaWSViaCEP : public TVOZaCEPWSClass {
 public:
  explicit TVOZaWSViaCEP(TVOZaCEP* AOwner);
  QString ClassName() const override { return QStringLiteral("TVOZaWSViaCEP"); }
  void BuscarPorCEP(const QString& ACEP) override;
  void BuscarPorLogradouro(const QString& ACidade, const QString& ATipo_Logradouro, const QString& ALogradouro,
                           const QString& AUF, const QString& ABairro) override;

 private:
  void ProcessaResposta();
};

class TVOZaWSCEPAberto : public TVOZaCEPWSClass {
 public:
  explicit TVOZaWSCEPAberto(TVOZaCEP* AOwner);
  QString ClassName() const override { return QStringLiteral("TVOZaWSCEPAberto"); }
  void BuscarPorCEP(const QString& ACEP) override;
  void BuscarPorLogradouro(const QString& ACidade, const QString& ATipo_Logradouro, const QString& ALogradouro,
                           const QString& AUF, const QString& ABairro) override;

 private:
  // Raises a longer message than the general key check, telling the user where to get a key; a key
  // of blanks counts as missing.
  void ExigirChave() const;
  void Enviar(const QString& url);
  void ProcessaResposta();
};

class TVOZaWSWSCEP : public TVOZaCEPWSClass {
 public:
  explicit TVOZaWSWSCEP(TVOZaCEP* AOwner);
  QString ClassName() const override { return QStringLiteral("TVOZaWSWSCEP"); }
  void BuscarPorCEP(const QString& ACEP) override;

 private:
  void ProcessaResposta();
};

// The notification after a search has been read; the sender is the service object.
using TVOZaCEPBuscaEfetuada = std::function<void(TVOZaCEPWSClass* Sender)>;

class TVOZaCEP : public TVOZaHTTP {
 public:
  explicit TVOZaCEP(QObject* AOwner = nullptr);
  ~TVOZaCEP() override;

  // Only the digits of the CEP are sent; none raises "CEP deve ser informado".
  int BuscarPorCEP(const QString& ACEP);
  // Returns the number of addresses found. All five parameters are QString, so swapped arguments
  // still compile; which of them may be empty depends on the service.
  int BuscarPorLogradouro(const QString& ACidade, const QString& ATipo_Logradouro, const QString& ALogradouro,
                          const QString& AUF, const QString& ABairro);

  TVOZaCEPWebService WebService() const { return fWebService; }
  // Fetch VOZaCEPWS again after a change, and repeat settings made on the service itself, such as
  // those of its IBGE lookup.
  void SetWebService(TVOZaCEPWebService AValue);
  TVOZaCEPWSClass* VOZaCEPWS() const { return fVOZaCEPWS.get(); }
  TVOZaCEPEnderecos& Enderecos() { return fEnderecos; }
  // Dereferences without a check, so a service object has to exist even for wsNenhum.
  QString URL() const { return fVOZaCEPWS->URL(); }

  const QString& ChaveAcesso() const { return fChaveAcesso; }
  void SetChaveAcesso(const QString& v) { fChaveAcesso = v; }
  const QString& Usuario() const { return fUsuario; }
  void SetUsuario(const QString& v) { fUsuario = v; }
  const QString& Senha() const { return fSenha; }
  void SetSenha(const QString& v) { fSenha = v; }
  bool PesquisarIBGE() const { return FPesquisarIBGE; }
  void SetPesquisarIBGE(bool v) { FPesquisarIBGE = v; }
  // Scheme and host ("https://host:port") put in place of the chosen
  // service's own; empty (after creation) for the service's own address.
  const QString& Servidor() const { return fServidor; }
  void SetServidor(const QString& v) { fServidor = v; }

  TVOZaCEPBuscaEfetuada OnBuscaEfetuada;

 protected:
  // Names the texts to be masked in error messages, so that an access key inside a URL shows as
  // "****".
  QStringList TextosSigilosos() const override;

 private:
  TVOZaCEPWebService fWebService = wsNenhum;
  std::unique_ptr<TVOZaCEPWSClass> fVOZaCEPWS;
  TVOZaCEPEnderecos fEnderecos;
  QString fChaveAcesso;
  QString fUsuario;
  QString fSenha;
  // On by default, which can cost extra requests after a TVOZaWSCorreiosSIGEP search.
  bool FPesquisarIBGE = true;
  QString fServidor;
};
