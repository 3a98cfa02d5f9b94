#pragma once
// uDLLDPOS: the binding of the D-TEF client library "DPOSDRV.DLL".  The
// library is loaded at the start of every D-TEF operation and released at its
// end.  It is loaded from an absolute path: the library folder (the
// program's folder unless set), never through the search path, and only
// when neither the file nor its folder can be written by others.  A call whose
// entry point is missing answers 11 ("not done") without reaching the library.

#include <QtCore/QString>

inline constexpr const char* DPOS_LIB = "DPOSDRV.DLL";

// The folder of the library (empty: the program's folder).
void DefinirPastaDPOS(const QString& pasta);
QString ArquivoDPOS();

// False when there is no library, or when it or its folder may be written
// by others (then not loaded, and Motivo says why).
bool CarregarDPOS(QString* Motivo = nullptr);
void DescarregarDPOS();
bool DPOSCarregada();

int ConfirmaCartaoCredito(char* NumeroControle);
int ConfirmaCartaoDebito(char* NumeroControle);
int ConfirmaCartaoVoucher(char* NumeroControle);
int TransacaoCancelamentoPagamento(char* NumeroControle);
int TransacaoConsultaParcelas(char* NumeroControle);
int TransacaoResumoVendas(char* NumeroControle);
int TransacaoReimpressaoCupom();
int ConfirmaCartao(char* NumeroControle);
int FinalizaTransacao();
void ObtemLogUltimaTransacao(char* Log);
// Whether the loaded library has that entry point.
bool TemObtemLogUltimaTransacao();
void InicializaDPOS();
void FinalizaDPOS();
int TransacaoCartaoCreditoCompleta(char* Valor, char* Cupom, char* NumeroControle, char* TipoOperacao,
                                   char* NumeroParcelas, char* ValorParcela, char* ValorTaxaServico,
                                   char* PermiteAlteracao, char* Reservado);
int TransacaoCartaoDebitoCompleta(char* Valor, char* Cupom, char* NumeroControle, char* TipoOperacao,
                                  char* NumeroParcelas, char* SequenciaParcela, char* DataDebito,
                                  char* ValorParcela, char* ValorTaxaServico, char* PermiteAlteracao,
                                  char* Reservado);
int TransacaoCartaoVoucherCompleta(char* Valor, char* Cupom, char* NumeroControle, char* Reservado);
int IdentificacaoAutomacaoComercial(char* NomeAutomacao, char* VersaoAutomacao, char* Reservado);
int TransacaoResgatePremio(char* Cupom, char* NumeroControle);
