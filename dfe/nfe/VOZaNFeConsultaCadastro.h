#pragma once
// VOZaNFeConsultaCadastro: TNFeConsultaCadastro asks a state's authority
// for the registration of a taxpayer by IE, CNPJ or CPF (ConsCad, answer
// retConsCad).  Writing one identifier empties the other two.  Executar is
// true for 111 and 112; RetConsCad keeps the registrations read.  Mato
// Grosso's 4.00 service takes its own envelope (body element
// "consultaCadastro", message wrapped in nfeDadosMsg, version 2.00).
// Files: "<yyyymmddhhnnss>-ped-cad.xml" and "<yyyymmddhhnnss>-cad.xml".

#include "dfe/nfe/VOZaNFeWebServices.h"
#include "dfe/nfe/pcnConsCad.h"

#include <QtCore/QDateTime>

#include <memory>

class TNFeConsultaCadastro : public TNFeWebService {
 public:
  explicit TNFeConsultaCadastro(TVOZaNFe& AOwner);
  QString ClassName() const override { return QStringLiteral("TNFeConsultaCadastro"); }
  void Clear() override;

  QString UF;  // empty: the configured state
  const QString& IE() const { return fIE; }
  const QString& CNPJ() const { return fCNPJ; }
  const QString& CPF() const { return fCPF; }
  void SetIE(const QString& AValue);
  void SetCNPJ(const QString& AValue);
  void SetCPF(const QString& AValue);

  QString versao;
  QString verAplic;
  int cStat = 0;
  QString xMotivo;
  QDateTime DhCons;
  int cUF = 0;
  TRetConsCad& RetConsCad() const { return *fRetConsCad; }

 protected:
  void InicializarServico() override;
  void DefinirServicoEAction() override;
  void DefinirURL() override;
  void DefinirDadosMsg() override;
  void DefinirParamsIntegrador() override;
  bool TratarResposta() override;
  void FinalizarServico() override;
  QString GerarMsgLog() override;
  QString GerarUFSoap() override;

 private:
  bool EhMT() const;
  QString fIE, fCNPJ, fCPF;
  QString FOldBodyElement;
  std::unique_ptr<TRetConsCad> fRetConsCad;
};
