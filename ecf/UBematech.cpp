// TBematech: construction, the library's settings file, connection, the
// consumer programmes, the return check and the readers of out-buffers.
#include "ecf/UBematech.h"

#include "core/UPastaPrograma.h"
#include "ecf/UBemaFI32.h"
#include "shell/UArquivoIni.h"
#include "shell/UConfig.h"
#include "voza/base/VOZaUtil.h"

#include <QtCore/QDir>

namespace {

const QString kSistema = QStringLiteral("Sistema");

// Blanks and control characters off both ends.
QString Aparar(const QString& s) {
  qsizetype i = 0, f = s.size();
  while (i < f && s[i].unicode() <= ' ') ++i;
  while (f > i && s[f - 1].unicode() <= ' ') --f;
  return s.mid(i, f - i);
}

// The highest set bit of the status byte among 7..0 gives its line (bit 6
// of ST1 has none).
QString LinhaDoByte(int valor, const char* const (&linhas)[8]) {
  for (int bit = 7; bit >= 0; --bit)
    if (valor >= (1 << bit)) return QString::fromUtf8(linhas[bit]);
  return QString();
}

const char* const kST1[8] = {"Número de parâmetro(s) inválido(s)", "Cupom fiscal aberto", "Método inexistente",
                             "Primeiro dado do método não foi ESC", "Impressora em erro",
                             "Erro no relógio da impressora", "", "O papel acabou"};
const char* const kST2[8] = {"Método não executado", "CNPJ/IE do Proprietário não definidos",
                             "Este cancelamento não é permitido", "Capacidade de alíquotas esgotada",
                             "Alíquota não definida", "Erro na memória RAM", "Memória fiscal cheia",
                             "Tipo de parâmetro do método inválido"};

const char* const kST3[] = {
    "",
    "COMANDO INVÁLIDO",
    "ERRO DESCONHECIDO",
    "NÚMERO DE PARÂMETRO INVÁLIDO",
    "TIPO DE PARÂMETRO INVÁLIDO",
    "TODAS ALÍQUOTAS JÁ PROGRAMADAS",
    "TOTALIZADOR NÃO FISCAL JÁ PROGRAMADO",
    "CUPOM FISCAL ABERTO",
    "CUPOM FISCAL FECHADO",
    "ECF OCUPADO",
    "IMPRESSORA EM ERRO",
    "IMPRESSORA SEM PAPEL",
    "IMPRESSORA COM CABEÇA LEVANTADA",
    "IMPRESSORA OFF LINE",
    "ALÍQUOTA NÃO PROGRAMADA",
    "TERMINADOR DE STRING FALTANDO",
    "ACRÉSCIMO OU DESCONTO MAIOR QUE O TOTAL DO CUPOM FISCAL",
    "CUPOM FISCAL SEM ITEM VENDIDO",
    "COMANDO NÃO EFETIVADO",
    "SEM ESPAÇO PARA NOVAS FORMAS DE PAGAMENTO",
    "FORMA DE PAGAMENTO NÃO PROGRAMADA",
    "ÍNDICE MAIOR QUE NÚMERO DE FORMA DE PAGAMENTO",
    "FORMAS DE PAGAMENTO ENCERRADAS",
    "CUPOM NÃO TOTALIZADO",
    "COMANDO MAIOR QUE 7Fh (127d)",
    "CUPOM FISCAL ABERTO E SEM ÍTEM",
    "CANCELAMENTO NÃO IMEDIATAMENTE APÓS",
    "CANCELAMENTO JÁ EFETUADO",
    "COMPROVANTE DE CRÉDITO OU DÉBITO NÃO PERMITIDO OU JÁ EMITIDO",
    "MEIO DE PAGAMENTO NÃO PERMITE TEF",
    "SEM COMPROVANTE NÃO FISCAL ABERTO",
    "COMPROVANTE DE CRÉDITO OU DÉBITO JÁ ABERTO",
    "REIMPRESSÃO NÃO PERMITIDA",
    "COMPROVANTE NÃO FISCAL JÁ ABERTO",
    "TOTALIZADOR NÃO FISCAL NÃO PROGRAMADO",
    "CUPOM NÃO FISCAL SEM ÍTEM VENDIDO",
    "ACRÉSCIMO E DESCONTO MAIOR QUE TOTAL CNF",
    "MEIO DE PAGAMENTO NÃO INDICADO",
    "MEIO DE PAGAMENTO DIFERENTE DO TOTAL DO RECEBIMENTO",
    "NÃO PERMITIDO MAIS DE UMA SANGRIA OU SUPRIMENTO",
    "RELATÓRIO GERENCIAL JÁ PROGRAMADO",
    "RELATÓRIO GERENCIAL NÃO PROGRAMADO",
    "RELATÓRIO GERENCIAL NÃO PERMITIDO",
    "MFD NÃO INICIALIZADA",
    "MFD AUSENTE",
    "MFD SEM NÚMERO DE SÉRIE",
    "MFD JÁ INICIALIZADA",
    "MFD LOTADA",
    "CUPOM NÃO FISCAL ABERTO",
    "MEMÓRIA FISCAL DESCONECTADA",
    "MEMÓRIA FISCAL SEM NÚMERO DE SÉRIE DA MFD",
    "MEMÓRIA FISCAL LOTADA",
    "DATA INICIAL INVÁLIDA",
    "DATA FINAL INVÁLIDA",
    "CONTADOR DE REDUÇÃO Z INICIAL INVÁLIDO",
    "CONTADOR DE REDUÇÃO Z FINAL INVÁLIDO",
    "ERRO DE ALOCAÇÃO",
    "DADOS DO RTC INCORRETOS",
    "DATA ANTERIOR AO ÚLTIMO DOCUMENTO EMITIDO",
    "FORA DE INTERVENÇÃO TÉCNICA",
    "EM INTERVENÇÃO TÉCNICA",
    "ERRO NA MEMÓRIA DE TRABALHO",
    "JÁ HOUVE MOVIMENTO NO DIA",
    "BLOQUEIO POR RZ",
    "FORMA DE PAGAMENTO ABERTA",
    "AGUARDANDO PRIMEIRO PROPRIETÁRIO",
    "AGUARDANDO RZ",
    "ECF OU LOJA IGUAL A ZERO",
    "CUPOM ADICIONAL NÃO PERMITIDO",
    "DESCONTO MAIOR QUE TOTAL VENDIDO EM ICMS",
    "RECEBIMENTO NÃO FISCAL NULO NÃO PERMITIDO",
    "ACRÉSCIMO OU DESCONTO MAIOR QUE TOTAL NÃO FISCAL",
    "MEMÓRIA FISCAL LOTADA PARA NOVO CARTUCHO",
    "ERRO DE GRAVAÇÃO NA MF",
    "ERRO DE GRAVAÇÃO NA MFD",
    "DADOS DO RTC ANTERIORES AO ÚLTIMO DOC ARMAZENADO",
    "MEMÓRIA FISCAL SEM ESPAÇO PARA GRAVAR LEITURAS DA MFD",
    "MEMÓRIA FISCAL SEM ESPAÇO PARA GRAVAR VERSAO DO SB",
    "DESCRIÇÃO IGUAL A DEFAULT NÃO PERMITIDO",
    "EXTRAPOLADO NÚMERO DE REPETIÇÕES PERMITIDAS",
    "SEGUNDA VIA DO COMPROVANTE DE CRÉDITO OU DÉBITO NÃO PERMITIDO",
    "PARCELAMENTO FORA DA SEQUÊNCIA",
    "COMPROVANTE DE CRÉDITO OU DÉBITO ABERTO",
    "TEXTO COM SEQUÊNCIA DE ESC INVÁLIDA",
    "TEXTO COM SEQUÊNCIA DE ESC INCOMPLETA",
    "VENDA COM VALOR NULO",
    "ESTORNO DE VALOR NULO",
    "FORMA DE PAGAMENTO DIFERENTE DO TOTAL DA SANGRIA",
    "REDUÇÃO NÃO PERMITIDA EM INTERVENÇÃO TÉCNICA",
    "AGUARDANDO RZ PARA ENTRADA EM INTERVENÇÃO TÉCNICA",
    "FORMA DE PAGAMENTO COM VALOR NULO NÃO PERMITIDO",
    "ACRÉSCIMO E DESCONTO MAIOR QUE VALOR DO ÍTEM",
    "AUTENTICAÇÃO NÃO PERMITIDA",
    "TIMEOUT NA VALIDAÇÃO",
    "COMANDO NÃO EXECUTADO EM IMPRESSORA BILHETE DE PASSAGEM",
    "COMANDO NÃO EXECUTADO EM IMPRESSORA DE CUPOM FISCAL",
    "CUPOM NÃO FISCAL FECHADO",
    "PARÂMETRO NÃO ASCII EM CAMPO ASCII",
    "PARÂMETRO NÃO ASCII NUMÉRICO EM CAMPO ASCII NUMÉRICO",
    "TIPO DE TRANSPORTE INVÁLIDO",
    "DATA E HORA INVÁLIDA",
    "SEM RELATÓRIO GERENCIAL OU COMPROVANTE DE CRÉDITO OU DÉBITO ABERTO",
    "NÚMERO DO TOTALIZADOR NÃO FISCAL INVÁLIDO",
    "PARÂMETRO DE ACRÉSCIMO OU DESCONTO INVÁLIDO",
    "ACRÉSCIMO OU DESCONTO EM SANGRIA OU SUPRIMENTO NÃO PERMITIDO",
    "NÚMERO DO RELATÓRIO GERENCIAL INVÁLIDO",
    "FORMA DE PAGAMENTO ORIGEM NÃO PROGRAMADA",
    "FORMA DE PAGAMENTO DESTINO NÃO PROGRAMADA",
    "ESTORNO MAIOR QUE FORMA PAGAMENTO",
    "CARACTER NUMÉRICO NA CODIFICAÇÃO GT NÃO PERMITIDO",
    "ERRO NA INICIALIZAÇÃO DA MF",
    "NOME DO TOTALIZADOR EM BRANCO NÃO PERMITIDO",
    "DATA E HORA ANTERIORES AO ÚLTIMO DOC ARMAZENADO",
    "PARÂMETRO DE ACRÉSCIMO OU DESCONTO INVÁLIDO",
    "ÍTEM ANTERIOR AOS TREZENTOS ÚLTIMOS",
    "ÍTEM NÃO EXISTE OU JÁ CANCELADO",
    "CÓDIGO COM ESPAÇOS NÃO PERMITIDO",
    "DESCRICAO SEM CARACTER ALFABÉTICO NÃO PERMITIDO",
    "ACRÉSCIMO MAIOR QUE VALOR DO ÍTEM",
    "DESCONTO MAIOR QUE VALOR DO ÍTEM",
    "DESCONTO EM ISS NÃO PERMITIDO",
    "ACRÉSCIMO EM ÍTEM JÁ EFETUADO",
    "DESCONTO EM ÍTEM JÁ EFETUADO",
    "ERRO NA MEMÓRIA FISCAL CHAMAR CREDENCIADO",
    "AGUARDANDO GRAVAÇÃO NA MEMÓRIA FISCAL",
    "CARACTER REPETIDO NA CODIFICAÇÃO DO GT",
    "VERSÃO JÁ GRAVADA NA MEMÓRIA FISCAL",
    "ESTOURO DE CAPACIDADE NO CHEQUE",
    "TIMEOUT NA LEITURA DO CHEQUE",
    "MÊS INVÁLIDO",
    "COORDENADA INVÁLIDA",
    "SOBREPOSIÇÃO DE TEXTO",
    "SOBREPOSIÇÃO DE TEXTO NO VALOR",
    "SOBREPOSIÇÃO DE TEXTO NO EXTENSO",
    "SOBREPOSIÇÃO DE TEXTO NO FAVORECIDO",
    "SOBREPOSIÇÃO DE TEXTO NA LOCALIDADE",
    "SOBREPOSIÇÃO DE TEXTO NO OPCIONAL",
    "SOBREPOSIÇÃO DE TEXTO NO DIA",
    "SOBREPOSIÇÃO DE TEXTO NO MÊS",
    "SOBREPOSIÇÃO DE TEXTO NO ANO",
    "USANDO MFD DE OUTRO ECF",
    "PRIMEIRO DADO DIFERENTE DE ESC OU 1C",
    "NÃO PERMITIDO ALTERAR SEM INTERVENÇÃO TÉCNICA",
    "DADOS DA ÚLTIMA RZ CORROMPIDOS",
    "COMANDO NÃO PERMITIDO NO MODO INICIALIZAÇÃO",
    "AGUARDANDO ACERTO DE RELÓGIO",
    "MFD JÁ INICIALIZADA PARA OUTRA MF",
    "AGUARDANDO ACERTO DO RELÓGIO OU DESBLOQUEIO PELO TECLADO",
    "VALOR FORMA DE PAGAMENTO MAIOR QUE MÁXIMO PERMITIDO",
    "RAZÃO SOCIAL EM BRANCO",
    "NOME DE FANTASIA EM BRANCO",
    "ENDEREÇO EM BRANCO",
    "ESTORNO DE CDC NÃO PERMITIDO",
    "DADOS DO PROPRIETÁRIO IGUAIS AO ATUAL",
    "ESTORNO DE FORMA DE PAGAMENTO NÃO PERMITIDO",
    "DESCRIÇÃO FORMA DE PAGAMENTO IGUAL JÁ PROGRAMADA",
    "ACERTO DE HORÁRIO DE VERÃO SÓ IMEDIATAMENTE APÓS RZ",
    "IT NÃO PERMITIDA MF RESERVADA PARA RZ",
    "SENHA CNPJ INVÁLIDA",
    "TIMEOUT NA INICIALIZAÇÃO DA NOVA MF",
    "NÃO ENCONTRADO DADOS NA MFD",
    "SANGRIA OU SUPRIMENTO DEVEM SER ÚNICOS NO CNF",
    "ÍNDICE DA FORMA DE PAGAMENTO NULO NÃO PERMITIDO",
    "UF DESTINO INVÁLIDA",
    "TIPO DE TRANSPORTE INCOMPATÍVEL COM UF DESTINO",
    "DESCRIÇÃO DO PRIMEIRO ÍTEM DO BILHETE DE PASSAGEM DIFERENTE DE \"TARIFA\"",
    "AGUARDANDO IMPRESSÃO DE CHEQUE OU AUTENTICAÇÃO",
    "NÃO PERMITIDO PROGRAMAÇAO CNPJ IE COM ESPAÇOS EM BRANCO",
    "NÃO PERMITIDO PROGRAMAÇÃO UF COM ESPAÇOS EM BRANCO",
    "NÚMERO DE IMPRESSÕES DA FITA DETALHE NESTA INTERVENÇÃO TÉCNICA ESGOTADO",
    "CF JÁ SUBTOTALIZADO",
    "CUPOM NÃO SUBTOTALIZADO",
    "ACRÉSCIMO EM SUBTOTAL JÁ EFETUADO",
    "DESCONTO EM SUBTOTAL JÁ EFETUADO",
    "ACRÉSCIMO NULO NÃO PERMITIDO",
    "DESCONTO NULO NÃO PERMITIDO",
    "CANCELAMENTO DE ACRÉSCIMO OU DESCONTO EM SUBTOTAL NÃO PERMITIDO",
    "DATA INVÁLIDA",
    "VALOR DO CHEQUE NULO NÃO PERMITIDO",
    "VALOR DO CHEQUE INVÁLIDO",
    "CHEQUE SEM LOCALIDADE NÃO PERMITIDO",
    "CANCELAMENTO ACRÉSCIMO EM ÍTEM NÃO PERMITIDO",
    "CANCELAMENTO DESCONTO EM ÍTEM NÃO PERMITIDO",
    "NÚMERO MÁXIMO DE ÍTENS ATINGIDO",
    "NÚMERO DE ÍTEM NULO NÃO PERMITIDO",
    "MAIS QUE DUAS ALÍQUOTAS DIFERENTES NO BILHETE DE PASSAGEM NÃO PERMITIDO",
    "ACRÉSCIMO OU DESCONTO EM ITEM NÃO PERMITIDO",
    "CANCELAMENTO DE ACRÉSCIMO OU DESCONTO EM ITEM NÃO PERMITIDO",
    "CLICHE JÁ IMPRESSO",
    "TEXTO OPCIONAL DO CHEQUE EXCEDEU O MÁXIMO PERMITIDO",
    "IMPRESSÃO AUTOMÁTICA NO VERSO NÃO PERMITIDO NESTE EQUIPAMENTO",
    "TIMEOUT NA INSERÇÃO DO CHEQUE",
    "OVERFLOW NA CAPACIDADE DE TEXTO DO COMPROVANTE DE CRÉDITO OU DÉBITO",
    "PROGRAMAÇÃO DE ESPAÇOS ENTRE CUPONS MENOR QUE O MÍNIMO PERMITIDO",
    "EQUIPAMENTO NÃO POSSUI LEITOR DE CHEQUE",
    "PROGRAMAÇÃO DE ALÍQUOTA COM VALOR NULO NÃO PERMITIDO",
    "PARÂMETRO BAUD RATE INVÁLIDO",
    "CONFIGURAÇÃO PERMITIDA SOMENTE PELA PORTA DOS FISCO",
    "VALOR TOTAL DO ITEM EXCEDE 11 DÍGITOS",
    "PROGRAMAÇÃO DA MOEDA COM ESPAÇOS EM BRACO NÃO PERMITIDO",
    "CASAS DECIMAIS DEVEM SER PROGRAMADAS COM 2 OU 3",
    "NÃO PERMITE CADASTRAR USUÁRIOS DIFERENTES NA MESMA MFD",
    "IDENTIFICAÇÃO DO CONSUMIDOR NÃO PERMITIDA PARA SANGRIA OU SUPRIMENTO",
    "CASAS DECIMAIS EM QUANTIDADE MAIOR DO QUE A PERMITIDA",
    "CASAS DECIMAIS DO UNITÁRIO MAIOR DO QUE O PERMITIDA",
    "POSIÇÃO RESERVADA PARA ICMS",
    "POSIÇÃO RESERVADA PARA ISS",
    "TODAS AS ALÍQUOTAS COM A MESMA VINCULAÇÃO NÃO PERMITIDO",
    "DATA DE EMBARQUE ANTERIOR A DATA DE EMISSÃO",
    "ALÍQUOTA DE ISS NÃO PERMITIDA SEM INSCRIÇÃO MUNICIPAL",
    "RETORNO PACOTE CLICHE FORA DA SEQUÊNCIA",
    "ESPAÇO PARA ARMAZENAMENTO DO CLICHE ESGOTADO",
    "CLICHE GRÁFICO NÃO DISPONÍVEL PARA CONFIRMAÇÃO",
    "CRC DO CLICHE GRÁFICO DIFERENTE DO INFORMADO",
    "INTERVALO INVÁLIDO",
    "USUÁRIO JÁ PROGRAMADO",
    "",
    "DETECTADA ABERTURA DO EQUIPAMENTO",
    "CANCELAMENTO DE ACRÉSCIMO/DESCONTO NÃO PERMITIDO ",
};

}  // namespace

QString TBematech::ArquivoIni() { return QDir(PastaDoPrograma()).absoluteFilePath(QStringLiteral("BemaFI32.ini")); }

TBematech::TBematech() {
  try {
    const int porta = ConfigIni->ECF().Porta();
    TArquivoIni ini(ArquivoIni());
    ini.GravarTexto(kSistema, QStringLiteral("Path"), CaminhoRelatorios);
    if (porta >= 0) {
      static const char* const kPortas[] = {"COM1", "COM2", "COM3", "COM4", "USB"};
      ini.GravarTexto(kSistema, QStringLiteral("Porta"),
                      porta < 5 ? QString::fromLatin1(kPortas[porta]) : QStringLiteral("COM%1").arg(porta + 1));
    }
    ini.Salvar();
    Conecta();
  } catch (const std::exception& e) {
    throw Exception(Exception::Rethrown(QStringLiteral("TBematech.Create"), e));
  }
  try {
    if (Conectada()) VerificarRetorno(ChamarBemaFI32("Bematech_FI_HabilitaDesabilitaRetornoEstendidoMFD", "1"));
  } catch (const std::exception&) {
    // A printer off or not answering: the first operation reports it.
  }
}

TBematech::~TBematech() { Desconecta(); }

void TBematech::Conecta() { CarregarBemaFI32(); }
void TBematech::Desconecta() { DescarregarBemaFI32(); }

bool TBematech::Conectada() {
  return Guarda("Conectada", [&] {
    const int r = ChamarBemaFI32("Bematech_FI_VerificaImpressoraLigada");
    if (r != 1) VerificarRetorno(r);
    return r == 1;
  });
}

QString TBematech::ObtemRetorno(int, int) { throw Exception(QStringLiteral("Não Implementado para Bematech.")); }

// ---- Consumer programmes ----

bool TBematech::GetCupomMania() {
  return Guarda("GetCupomMania", [&] {
    return TArquivoIni(ArquivoIni()).LerTexto(kSistema, QStringLiteral("UF"), QStringLiteral("-1")) == QLatin1String("RJ");
  });
}

bool TBematech::GetMinasLegal() {
  return Guarda("GetMinasLegal", [&] {
    return TArquivoIni(ArquivoIni()).LerTexto(kSistema, QStringLiteral("UF"), QStringLiteral("-1")) == QLatin1String("MG");
  });
}

void TBematech::SetCupomMania(bool Ativa) {
  Guarda("SetCupomMania", [&] {
    TArquivoIni ini(ArquivoIni());
    ini.GravarTexto(kSistema, QStringLiteral("CalculoIcmsCupom "), Ativa ? QStringLiteral("1") : QStringLiteral("0"));
    ini.GravarTexto(kSistema, QStringLiteral("UF"), Ativa ? QStringLiteral("RJ") : QStringLiteral("CE"));
    ini.Salvar();
  });
}

void TBematech::SetMinasLegal(bool Ativa) {
  Guarda("SetMinasLegal", [&] {
    TArquivoIni ini(ArquivoIni());
    ini.GravarTexto(kSistema, QStringLiteral("UF"), Ativa ? QStringLiteral("MG") : QStringLiteral("CE"));
    ini.Salvar();
  });
}

// ---- Return check ----

QString TBematech::TextoRetorno(int codigo) {
  switch (codigo) {
    case 0: return QStringLiteral("Erro de comunicação.");
    case -1: return QStringLiteral("Erro de execução.");
    case -2: return QStringLiteral("Parâmetro inválido na função.");
    case -4:
      return QStringLiteral(
          "O arquivo de inicialização BemaFI32.ini não foi encontrado no diretório de sistema do Windows.");
    case -5: return QStringLiteral("Erro ao abrir a porta de comunicação.");
    case -6: return QStringLiteral("Impressora desligada ou cabo de comunicação desconectado.");
    case -8: return QStringLiteral("Erro ao criar ou gravar o arquivo.");
    default: return QString();
  }
}

QString TBematech::TextoST3(int codigo) {
  constexpr int n = int(sizeof kST3 / sizeof kST3[0]);
  return codigo > 0 && codigo < n ? QString::fromUtf8(kST3[codigo]) : QString();
}

void TBematech::VerificarRetorno(std::int32_t codigo) {
  const int c = std::int16_t(std::uint32_t(codigo) & 0xFFFFu);
  QStringList linhas;
  linhas << TextoRetorno(c);
  int ack = 0, st1 = 0, st2 = 0, st3 = 0;
  ChamarBemaFI32("Bematech_FI_RetornoImpressoraMFD", &ack, &st1, &st2, &st3);
  linhas << LinhaDoByte(st1, kST1) << LinhaDoByte(st2, kST2) << TextoST3(st3);
  linhas.removeAll(QString());
  if (linhas.isEmpty()) return;
  QString m;
  for (const QString& l : linhas) m += l + QStringLiteral("\r\n");
  throw Exception(m);
}

// ---- Out-buffers ----

QString TBematech::Ler(const char* entrada, int tamanho) {
  QByteArray buffer(tamanho, ' ');
  VerificarRetorno(ChamarBemaFI32(entrada, buffer.data()));
  return Aparar(AnsiParaTexto(QByteArray(buffer.constData())));
}

int TBematech::LerInteiro(const char* entrada, int tamanho) {
  const QString t = Ler(entrada, tamanho);
  bool ok = false;
  const int v = t.toInt(&ok);
  if (!ok) throw Exception(QStringLiteral("\"%1\" não é um número inteiro válido.").arg(t));
  return v;
}

QPair<QString, QString> TBematech::Relogio() {
  QByteArray data(7, ' '), hora(7, ' ');
  VerificarRetorno(ChamarBemaFI32("Bematech_FI_DataHoraImpressora", data.data(), hora.data()));
  return {Aparar(AnsiParaTexto(QByteArray(data.constData()))), Aparar(AnsiParaTexto(QByteArray(hora.constData())))};
}

QString TBematech::DadosZ() {
  // Read by position: nothing is trimmed.
  QByteArray buffer(1279, ' ');
  VerificarRetorno(ChamarBemaFI32("Bematech_FI_DadosUltimaReducaoMFD", buffer.data()));
  return AnsiParaTexto(QByteArray(buffer.constData()));
}

// ---- Registration ----

TFabricaECF FabricaBematech() {
  return [] { return std::unique_ptr<TAbstractECF>(std::make_unique<TBematech>()); };
}
