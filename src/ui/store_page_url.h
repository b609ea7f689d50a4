// The address of the game's page in the platform store: https://HOST/store/apps/details?id=APPID.
#pragma once

#include <string>
#include <string_view>

/// `text` with every byte but the unreserved characters of a URL (letters, digits, "-", ".", "_", "~")
/// written as "%XX" (upper-case hexadecimal), so it reads as one query value whatever it holds.
std::string PercentEncode(std::string_view text);

/// The store's app-details page of `applicationId` on `host`.
std::string StorePageUrl(std::string_view host, std::string_view applicationId);
