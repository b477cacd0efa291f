#include "backend/Service.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>
#include <httplib.h>

namespace {

/// Each open connection occupies a worker, however idle it is.
constexpr std::size_t kWorkers = 64;
constexpr std::size_t kRequestsPerConnection = 1000;

struct Options {
    std::string database = "backend.db";
    std::string listen = "127.0.0.1:8470";
    std::string certificate;
    std::string key;
    std::int64_t clockOffset = 0;
};

std::unique_ptr<httplib::Server> MakeServer(const Options& options) {
    std::unique_ptr<httplib::Server> server =
        options.certificate.empty()
            ? std::make_unique<httplib::Server>()
            : std::make_unique<httplib::SSLServer>(options.certificate.c_str(), options.key.c_str());
    if (!server->is_valid())
        throw std::runtime_error("The certificate or its key cannot be used.");

    server->new_task_queue = [] { return new httplib::ThreadPool(kWorkers); };
    server->set_tcp_nodelay(true);
    server->set_keep_alive_max_count(kRequestsPerConnection);
    server->set_payload_max_length(Backend::kLongestRequest);
    // The library's default would let a second server share the port unnoticed.
    server->set_socket_options([](int socket) {
        const int on = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    });
    // Anything else is turned away before its body is read.
    server->set_pre_routing_handler([](const httplib::Request& request, httplib::Response& response) {
        if (request.method == "POST" && request.path == Backend::kRequestPath && !request.is_multipart_form_data())
            return httplib::Server::HandlerResponse::Unhandled;
        response.status = 404;
        return httplib::Server::HandlerResponse::Handled;
    });
    return server;
}

void Answer(Backend::Service& service, const httplib::Request& request, httplib::Response& response,
            const httplib::ContentReader& read) {
    // A chunked or compressed body is not held to the limit by its declared length.
    std::string body;
    if (!read([&](const char* bytes, std::size_t count) {
            return body.append(bytes, count).size() <= Backend::kLongestRequest;
        }))
        body.clear();
    const std::string authorisation = request.get_header_value("Authorization");
    response.set_content(service.Handle(authorisation.substr(authorisation.find(' ') + 1), body), "application/json");
}

void Serve(const Options& options) {
    const std::size_t colon = options.listen.rfind(':');
    const std::string host = options.listen.substr(0, colon);
    int port = -1;
    if (colon == std::string::npos || !CLI::detail::lexical_cast(options.listen.substr(colon + 1), port) || port < 0 ||
        port > 65535)
        throw std::runtime_error("--listen takes HOST:PORT.");

    Backend::Service service(options.database, [offset = std::chrono::seconds(options.clockOffset)] {
        return std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now()) + offset;
    });
    const std::unique_ptr<httplib::Server> server = MakeServer(options);
    server->Post(std::string(Backend::kRequestPath),
                 [&](const httplib::Request& request, httplib::Response& response, const httplib::ContentReader& read) {
                     Answer(service, request, response, read);
                 });

    port = port == 0 ? server->bind_to_any_port(host) : server->bind_to_port(host, port) ? port : -1;
    if (port < 0)
        throw std::runtime_error(fmt::format("Cannot listen on {}.", options.listen));
    fmt::print("Listening on {}://{}:{}\n", options.certificate.empty() ? "http" : "https", host, port);
    std::fflush(stdout);
    server->listen_after_bind();
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    CLI::App parser("Dravik's backend, for players who want to share their leaderboards.");
    parser.failure_message(CLI::FailureMessage::help);
    parser.add_option("--db", options.database, "The database, which is created if need be")
        ->type_name("FILE")
        ->capture_default_str();
    parser.add_option("--listen", options.listen, "Port 0 takes any free one")
        ->type_name("HOST:PORT")
        ->capture_default_str();
    CLI::Option* certificate =
        parser.add_option("--cert", options.certificate, "A PEM certificate, for HTTPS")->type_name("FILE");
    CLI::Option* key =
        parser.add_option("--key", options.key, "Its private key")->type_name("FILE")->needs(certificate);
    certificate->needs(key);
    parser.add_option("--clock-offset", options.clockOffset, "Shifts the calendar, for tests")->type_name("SECONDS");
    CLI11_PARSE(parser, argc, argv);

    try {
        Serve(options);
    } catch (const std::exception& failure) {
        fmt::print(stderr, "dravik-server: {}\n", failure.what());
        return EXIT_FAILURE;
    }
}
